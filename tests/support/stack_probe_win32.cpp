/*
 * Makes one call from assembly and measures how far it moved the stack pointer, using registers
 * the called function must preserve to hold the values needed afterwards.
 */
#include "tests/support/stack_probe.h"

namespace test_support {

std::int32_t stack_change(void* function, const std::uint32_t* words, std::uint32_t count,
                          std::uint32_t* result) {
  // The padding that leaves the stack 16-byte aligned at the call.
  const struct {
    void* function;
    // Three words take 12 bytes and get 4 of padding; four words need none. It is subtracted
    // before EDI records the stack pointer, so it does not count in the change. The assembly reads
    // these fields at offsets 0, 4 and 8, so their order matters.
    std::uint32_t padding;
    const std::uint32_t* words;
  } frame = {function, (16 - count * 4 % 16) % 16, words};
  std::uint32_t eax = 0;
  std::int32_t change = 0;
  asm volatile(
      "movl %%esp, %%esi\n\t"
      "andl $-16, %%esp\n\t"
      "subl 4(%%ebx), %%esp\n\t"
      "movl %%esp, %%edi\n\t"
      "movl 8(%%ebx), %%edx\n\t"
      "jecxz 2f\n\t"
      "1:\n\t"
      "pushl -4(%%edx,%%ecx,4)\n\t"
      "loop 1b\n\t"
      "2:\n\t"
      "call *(%%ebx)\n\t"
      "movl %%esp, %%edx\n\t"
      "subl %%edi, %%edx\n\t"
      "movl %%esi, %%esp"
      : "=a"(eax), "=&d"(change), "+c"(count)
      : "b"(&frame)
      : "esi", "edi", "memory", "cc", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6",
        "xmm7");
  if (result != nullptr) *result = eax;
  return change;
}

std::uint32_t word_of(const void* pointer) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

}  // namespace test_support
