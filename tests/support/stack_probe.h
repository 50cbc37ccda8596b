// On 32-bit Windows: what a call does to the stack pointer. The arguments are
// pushed and the call made in assembly, so that the compiler's own
// adjustments of the stack pointer cannot hide what the called function did.
#pragma once

#include <cstdint>

namespace test_support {

// Pushes the `count` argument words (the last one first, as every caller
// does) on a 16-byte aligned stack, calls `function` and returns the stack
// pointer after the return minus the one before the first push: 0 when the
// function removed its arguments (stdcall), -4 * count when it left them to
// the caller (cdecl). `result`, when not null, gets EAX.
std::int32_t stack_change(const void* function, const std::uint32_t* words, std::uint32_t count,
                          std::uint32_t* result = nullptr);

}  // namespace test_support
