// On Windows: a function called as a program of another vendor calls it,
// through the build's own convention (x86: each argument in its stack slots,
// made by stack_probe.h; x64: in the registers and stack places of its
// position, made by x64_call.h). The call checks what the convention asks of
// the function: on x86 that a stdcall function removes its arguments and a
// cdecl one leaves them to the caller, on x64 that it keeps every register
// it must keep. Each argument narrower than its slot or register comes with
// garbage above it, so a function that takes more than its bits is caught.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace test_support {

// How the function is declared; x64 has one convention for both.
enum class Convention { kStdcall, kCdecl };

struct ConventionResult {
  std::uint64_t result;  // EAX, or RAX on x64
  // Empty when the function did what its convention asks; else what it broke.
  std::string broken;

  std::int16_t result16() const { return static_cast<std::int16_t>(result & 0xFFFFU); }
  std::int32_t result32() const { return static_cast<std::int32_t>(result & 0xFFFF'FFFFU); }
};

// A call's arguments in order.
class ConventionCall {
 public:
  explicit ConventionCall(Convention convention) : convention_(convention) {}

  ConventionCall& int16(std::uint16_t value) { return add(Kind::kInt16, value); }
  ConventionCall& int32(std::uint32_t value) { return add(Kind::kInt32, value); }
  ConventionCall& pointer(const void* value) {
    return add(Kind::kPointer, reinterpret_cast<std::uintptr_t>(value));
  }
  ConventionCall& handle(std::intptr_t value) {
    return add(Kind::kPointer, static_cast<std::uint64_t>(value));
  }
  ConventionCall& number(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return add(Kind::kNumber, bits);
  }

  ConventionResult call(const void* function) const;

 private:
  enum class Kind { kInt16, kInt32, kPointer, kNumber };
  // Above a 16-bit argument in its slot or register: bits no function may take.
  static constexpr std::uint32_t kAbove16Bits = 0xABCD'0000;
  struct Argument {
    Kind kind;
    std::uint64_t bits;  // a number's as they are
  };

  ConventionCall& add(Kind kind, std::uint64_t bits) {
    arguments_.push_back({kind, bits});
    return *this;
  }

  Convention convention_;
  std::vector<Argument> arguments_;
};

inline ConventionCall stdcall_call() { return ConventionCall(Convention::kStdcall); }
inline ConventionCall cdecl_call() { return ConventionCall(Convention::kCdecl); }

}  // namespace test_support
