// The convention harness itself (tests/support/convention_call.h): each kind
// of argument arrives where a compiled function of the build looks for it,
// and a function that breaks its convention is caught.
#include "tests/support/convention_call.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "drivers/callconv.h"

namespace {

using test_support::cdecl_call;
using test_support::ConventionResult;
using test_support::stdcall_call;

// 0 when every argument came as the call below passes it; else the first
// that did not, by its place. Seven arguments: on x64 three on the stack.
extern "C" std::int32_t KIT_STDCALL arrived(std::uint16_t narrow, std::uint32_t word, double number,
                                            const char* text, std::intptr_t handle,
                                            double far_number, std::uint16_t far_narrow) {
  if (narrow != 0x1234) return 1;
  if (word != 0x89AB'CDEFU) return 2;
  if (number != -2.5) return 3;
  if (text == nullptr || text[0] != 'k') return 4;
  if (handle != -7) return 5;
  if (far_number != 1e300) return 6;
  if (far_narrow != 0xFFFF) return 7;
  return 0;
}

extern "C" std::int32_t KIT_CDECL difference(std::int32_t a, std::int32_t b) { return a - b; }

TEST(ConventionCall, EachKindOfArgumentArrivesWhereTheConventionPutsIt) {
  const ConventionResult result = stdcall_call()
                                      .int16(0x1234)
                                      .int32(0x89AB'CDEFU)
                                      .number(-2.5)
                                      .pointer("kit")
                                      .handle(-7)
                                      .number(1e300)
                                      .int16(0xFFFF)
                                      .call(reinterpret_cast<const void*>(&arrived));
  EXPECT_EQ(result.broken, "");
  EXPECT_EQ(result.result32(), 0);
}

// On x86 the caller of a cdecl function removes its arguments; declared
// stdcall, the call finds them left. x64 has one convention for both.
TEST(ConventionCall, ACdeclFunctionCalledAsStdcallIsCaughtOnX86) {
  const auto* const function = reinterpret_cast<const void*>(&difference);
  const ConventionResult as_declared = cdecl_call().int32(7).int32(3).call(function);
  EXPECT_EQ(as_declared.broken, "");
  EXPECT_EQ(as_declared.result32(), 4);
  const ConventionResult as_stdcall = stdcall_call().int32(7).int32(3).call(function);
#if defined(__i386__)
  EXPECT_EQ(as_stdcall.broken,
            "8 of its 8 argument bytes left on the stack; stdcall removes them all");
#else
  EXPECT_EQ(as_stdcall.broken, "");
#endif
  EXPECT_EQ(as_stdcall.result32(), 4);
}

#if defined(__x86_64__)
// Overwrites RBX and XMM7, which a function must keep, and returns with RSP
// two words below where it was.
extern "C" void kit_breaks_the_convention();
asm(R"(
        .intel_syntax noprefix
        .text
kit_breaks_the_convention:
        xor ebx, ebx
        pxor xmm7, xmm7
        pop rax
        sub rsp, 16
        jmp rax
        .att_syntax
)");

TEST(ConventionCall, ARegisterNotKeptIsCaughtOnX64) {
  const ConventionResult result =
      stdcall_call().call(reinterpret_cast<const void*>(&kit_breaks_the_convention));
  EXPECT_EQ(result.broken, "did not keep rbx xmm7 rsp");
}
#endif

}  // namespace
