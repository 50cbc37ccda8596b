/*
 * Lays out a described call's arguments as 64-bit Windows passes them, has x64_call make the call,
 * and reports RAX with the names of the registers that were not preserved.
 */
#include <cstddef>
#include <cstring>
#include <string>

#include "tests/support/convention_call.h"
#include "tests/support/x64_call.h"

namespace test_support {

ConventionResult ConventionCall::call(const void* function) const {
  // A register whose position carries the other kind of argument, or none,
  // holds a value the function must not take.
  X64Arguments places = {{kX64Unused, kX64Unused, kX64Unused, kX64Unused},
                         {-1.0, -2.0, -3.0, -4.0}};
  constexpr std::size_t kStackPlaces = sizeof places.stack / sizeof places.stack[0];
  // Checked before anything is placed, so a call with too many arguments is reported and not made.
  if (arguments_.size() > 4 + kStackPlaces) {
    return {0, "not made: more than " + std::to_string(4 + kStackPlaces) + " arguments"};
  }
  std::size_t position = 0;
  for (const Argument& argument : arguments_) {
    std::uint64_t value = argument.bits;
    if (argument.kind == Kind::kInt16) value |= kX64UpperGarbage | kAbove16Bits;
    if (argument.kind == Kind::kInt32) value |= kX64UpperGarbage;
    // Places are counted across both kinds: the sixth argument, position 5, goes to stack[1] as
    // raw bits, whether it is a number or not.
    if (position >= 4) {
      places.stack[position - 4] = value;
    } else if (argument.kind == Kind::kNumber) {
      std::memcpy(&places.floating[position], &value, sizeof value);
    } else {
      places.integer[position] = value;
    }
    ++position;
  }
  const X64Result made = x64_call(function, places);
  return {made.rax, made.not_kept == 0 ? "" : "did not keep " + x64_register_names(made.not_kept)};
}

}  // namespace test_support
