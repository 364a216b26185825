#pragma once
// A value kept in its first Size bytes without alignment, for records that millions of copies
// make worth packing tight: an x87 extended real needs 10 of the 16 bytes of its long double, and
// a pointer beside it would otherwise round the record up to its own alignment.

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace curvix {

template <typename T, std::size_t Size = sizeof(T)> class Packed {
    static_assert(std::is_trivially_copyable_v<T> && Size <= sizeof(T));

public:
    Packed() = default;
    Packed(T value) { *this = value; }
    Packed& operator=(T value) {
        std::memcpy(bytes, &value, Size);
        return *this;
    }
    operator T() const {
        T value{};
        std::memcpy(&value, bytes, Size);
        return value;
    }
    T operator->() const requires std::is_pointer_v<T> { return *this; }

private:
    unsigned char bytes[Size];
};

// Bytes 0..7 the significand, 8..9 sign and exponent; the rest of a long double is padding.
using PackedReal = Packed<long double, 10>;

} // namespace curvix
