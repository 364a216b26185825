#pragma once
// What the machine-code generator needs of the x87 unit beyond what the assembler spells.
// Included only where the code generator is available.

#include <xbyak/xbyak.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace curvix::x87 {

constexpr int kStackSize = 8;   // registers of the unit
constexpr int kValueBytes = 10; // the bytes of an 80-bit value

inline bool SameBits(long double a, long double b) {
    return std::memcmp(&a, &b, kValueBytes) == 0;
}

// A number that a double holds exactly can be the operand in memory of the arithmetic
// instructions, which read only 32- and 64-bit numbers.
inline bool HeldByDouble(long double value) {
    return !std::isnan(value) && SameBits(static_cast<double>(value), value);
}

enum class Extended : std::uint8_t { Load = 5, Store = 7 };

// The 80-bit load (DB /5) and store with pop (DB /7) at [base + displacement], which the
// assembler does not spell; base is neither rsp nor r12, which would need an index byte.
inline void EmitExtended(Xbyak::CodeGenerator& code, Extended operation, const Xbyak::Reg64& base,
                         std::int32_t displacement) {
    if (base.getIdx() >= 8)
        code.db(0x41);
    code.db(0xDB);
    code.db(0x80 | (static_cast<int>(operation) << 3) | (base.getIdx() & 7));
    code.dd(static_cast<std::uint32_t>(displacement));
}

} // namespace curvix::x87
