// On 64-bit Windows: a call made as the platform's one convention has every
// caller make it, whatever compiler built either side. The first four
// arguments go in the registers of their positions (RCX, RDX, R8, R9, or
// XMM0 to XMM3 for floating point), with 32 bytes of shadow space above the
// return address and the further arguments above it; the registers the called function must keep
// (RBX, RBP, RDI, RSI, R12 to R15, XMM6 to XMM15, and RSP) hold values it cannot know. The call is
// made in assembly, so that no compiler can hide what the called function did to them. One call at
// a time.
#pragma once

#include <cstdint>
#include <string>

namespace test_support {

// What each argument register holds when the call is made. A register whose
// position carries an argument of the other kind, or none, should hold a
// value the function must not take.
struct X64Arguments {
  std::uint64_t integer[4];  // RCX, RDX, R8, R9
  double floating[4];        // XMM0 to XMM3
  // The fifth argument on, on the stack above the shadow space.
  std::uint64_t stack[12] = {};
};

struct X64Result {
  std::uint64_t rax;
  double xmm0;
  // A bit per register the function failed to keep (x64_register_names).
  std::uint32_t not_kept;
};

X64Result x64_call(const void* function, const X64Arguments& arguments);

// The registers of a not_kept mask, by name ("rbx xmm7"), empty for none.
std::string x64_register_names(std::uint32_t not_kept);

// A value no function can take for a 16- or 32-bit argument's upper bits.
inline constexpr std::uint64_t kX64UpperGarbage = 0xA5C3'96E1'0000'0000;
// For an argument register whose position carries the other kind, or none.
inline constexpr std::uint64_t kX64Unused = 0xDEAD'BEEF'DEAD'BEEF;

}  // namespace test_support
