#pragma once
// A list whose elements never move. They live in chunks that double in size up to a limit, so a
// short list stays small and a list of millions pays for one allocation per many thousand
// elements, not per few dozen as a deque does.

#include <bit>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace curvix {

template <typename T> class ChunkedList {
public:
    std::size_t size() const { return count; }
    T& operator[](std::size_t i) {
        const auto [chunk, offset] = Locate(i);
        return chunks[chunk][offset];
    }
    const T& operator[](std::size_t i) const {
        const auto [chunk, offset] = Locate(i);
        return chunks[chunk][offset];
    }
    // A new value-initialised element at the end.
    T& emplace_back() {
        if (count == capacity) {
            const std::size_t size = ChunkSize(chunks.size());
            chunks.push_back(std::make_unique<T[]>(size));
            capacity += size;
        }
        return (*this)[count++];
    }
    // Destroys every element and gives back all memory.
    void clear() {
        std::vector<std::unique_ptr<T[]>>().swap(chunks);
        count = capacity = 0;
    }

private:
    static constexpr std::size_t kFirst = 16;
    static constexpr std::size_t kDoublings = 12;
    static constexpr std::size_t kLargest = kFirst << kDoublings;
    static constexpr std::size_t kInDoublings = kFirst * ((std::size_t{1} << kDoublings) - 1);

    static std::size_t ChunkSize(std::size_t chunk) {
        return chunk < kDoublings ? kFirst << chunk : kLargest;
    }
    // Chunk c < kDoublings starts at element kFirst * (2^c - 1).
    static std::pair<std::size_t, std::size_t> Locate(std::size_t i) {
        if (i >= kInDoublings)
            return {kDoublings + (i - kInDoublings) / kLargest, (i - kInDoublings) % kLargest};
        const std::size_t chunk = static_cast<std::size_t>(std::bit_width(i / kFirst + 1)) - 1;
        return {chunk, i - kFirst * ((std::size_t{1} << chunk) - 1)};
    }

    std::vector<std::unique_ptr<T[]>> chunks;
    std::size_t count = 0;
    std::size_t capacity = 0;
};

} // namespace curvix
