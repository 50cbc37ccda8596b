/*
 * Turns a described call's arguments into 32-bit stack words, has stack_change make the call, and
 * judges from the stack pointer's movement whether the function cleaned up as its convention says.
 */
#include <string>
#include <vector>

#include "tests/support/convention_call.h"
#include "tests/support/stack_probe.h"

namespace test_support {

ConventionResult ConventionCall::call(const void* function) const {
  std::vector<std::uint32_t> words;
  for (const Argument& argument : arguments_) {
    const auto low = static_cast<std::uint32_t>(argument.bits);
    switch (argument.kind) {
      case Kind::kInt16:
        words.push_back(kAbove16Bits | low);
        break;
      case Kind::kInt32:
      case Kind::kPointer:
        words.push_back(low);
        break;
      case Kind::kNumber:  // two slots, the low half first
        words.push_back(low);
        words.push_back(static_cast<std::uint32_t>(argument.bits >> 32));
        break;
    }
  }
  const auto count = static_cast<std::uint32_t>(words.size());
  std::uint32_t eax = 0;
  const std::int32_t change = stack_change(function, words.data(), count, &eax);
  const bool stdcall = convention_ == Convention::kStdcall;
  // An int32 and a number make three words, so cdecl must give -12 and stdcall 0. Without
  // arguments both expect 0, and the two conventions cannot be told apart.
  const std::int32_t expected = stdcall ? 0 : -4 * static_cast<std::int32_t>(count);
  ConventionResult result{eax, ""};
  if (change != expected) {
    // A change of -12 where stdcall was expected reads "12 of its 12 argument bytes left on the
    // stack".
    result.broken = std::to_string(-change) + " of its " + std::to_string(4 * count) +
                    " argument bytes left on the stack; " +
                    (stdcall ? "stdcall removes them all" : "cdecl leaves them all");
  }
  return result;
}

}  // namespace test_support
