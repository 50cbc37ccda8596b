#include "tests/support/x64_call.h"

#include <cstddef>

extern "C" void kit_x64_call(const void* function, const test_support::X64Arguments* arguments,
                             test_support::X64Result* result);

// kit_x64_call(function: RCX, arguments: RDX, result: R8). Its own frame,
// below the eight registers it pushes: the shadow space of the call and the
// further arguments above it, the caller's XMM6 to XMM15, the result's
// address. The stack pointer at the call is kept in memory of its own, so
// that a function that moves it cannot make the frame unreachable. Each
// register to keep gets its value from a table and is compared with it after
// the call; its bit in not_kept is its place in kKeptNames (.Lkit_x64_n).
asm(R"(
        .intel_syntax noprefix
        .section .rdata,"dr"
        .p2align 4
kit_x64_kept_xmm:
        .quad 0x0606060606060606, 0x6060606060606060
        .quad 0x0707070707070707, 0x7070707070707070
        .quad 0x0808080808080808, 0x8080808080808080
        .quad 0x0909090909090909, 0x9090909090909090
        .quad 0x0A0A0A0A0A0A0A0A, 0xA0A0A0A0A0A0A0A0
        .quad 0x0B0B0B0B0B0B0B0B, 0xB0B0B0B0B0B0B0B0
        .quad 0x0C0C0C0C0C0C0C0C, 0xC0C0C0C0C0C0C0C0
        .quad 0x0D0D0D0D0D0D0D0D, 0xD0D0D0D0D0D0D0D0
        .quad 0x0E0E0E0E0E0E0E0E, 0xE0E0E0E0E0E0E0E0
        .quad 0x0F0F0F0F0F0F0F0F, 0xF0F0F0F0F0F0F0F0
kit_x64_kept_gpr:
        .quad 0x1B1B1B1B1B1B1B1B, 0x2B2B2B2B2B2B2B2B, 0x3D3D3D3D3D3D3D3D, 0x4E4E4E4E4E4E4E4E
        .quad 0x5C5C5C5C5C5C5C5C, 0x6C6C6C6C6C6C6C6C, 0x7C7C7C7C7C7C7C7C, 0x8C8C8C8C8C8C8C8C
        .bss
        .p2align 3
kit_x64_rsp_at_call:
        .space 8
kit_x64_rsp_after_call:
        .space 8
        .text
        .globl kit_x64_call
kit_x64_call:
        .irp register, rbx, rbp, rdi, rsi, r12, r13, r14, r15
        push \register
        .endr
        sub rsp, 296
        .set .Lkit_x64_n, 0
        .irp register, xmm6, xmm7, xmm8, xmm9, xmm10, xmm11, xmm12, xmm13, xmm14, xmm15
        movups [rsp + 128 + 16 * .Lkit_x64_n], \register
        .set .Lkit_x64_n, .Lkit_x64_n + 1
        .endr
        mov [rsp + 288], r8
        mov r11, rcx
        mov r10, rdx
        .set .Lkit_x64_n, 0
        .rept 12
        mov rax, [r10 + 64 + 8 * .Lkit_x64_n]
        mov [rsp + 32 + 8 * .Lkit_x64_n], rax
        .set .Lkit_x64_n, .Lkit_x64_n + 1
        .endr
        mov rcx, [r10]
        mov rdx, [r10 + 8]
        mov r8, [r10 + 16]
        mov r9, [r10 + 24]
        movsd xmm0, [r10 + 32]
        movsd xmm1, [r10 + 40]
        movsd xmm2, [r10 + 48]
        movsd xmm3, [r10 + 56]
        .set .Lkit_x64_n, 0
        .irp register, rbx, rbp, rdi, rsi, r12, r13, r14, r15
        mov \register, [rip + kit_x64_kept_gpr + 8 * .Lkit_x64_n]
        .set .Lkit_x64_n, .Lkit_x64_n + 1
        .endr
        .irp register, xmm6, xmm7, xmm8, xmm9, xmm10, xmm11, xmm12, xmm13, xmm14, xmm15
        movups \register, [rip + kit_x64_kept_xmm + 16 * (.Lkit_x64_n - 8)]
        .set .Lkit_x64_n, .Lkit_x64_n + 1
        .endr
        mov [rip + kit_x64_rsp_at_call], rsp
        call r11
        mov [rip + kit_x64_rsp_after_call], rsp
        mov rsp, [rip + kit_x64_rsp_at_call]
        mov r10, [rsp + 288]
        mov [r10], rax
        movsd [r10 + 8], xmm0
        xor eax, eax
        .set .Lkit_x64_n, 0
        .irp register, rbx, rbp, rdi, rsi, r12, r13, r14, r15
        cmp \register, [rip + kit_x64_kept_gpr + 8 * .Lkit_x64_n]
        je 1f
        or eax, 1 << .Lkit_x64_n
1:
        .set .Lkit_x64_n, .Lkit_x64_n + 1
        .endr
        .irp register, xmm6, xmm7, xmm8, xmm9, xmm10, xmm11, xmm12, xmm13, xmm14, xmm15
        movups xmm0, [rip + kit_x64_kept_xmm + 16 * (.Lkit_x64_n - 8)]
        pcmpeqb xmm0, \register
        pmovmskb r11d, xmm0
        cmp r11d, 0xFFFF
        je 1f
        or eax, 1 << .Lkit_x64_n
1:
        .set .Lkit_x64_n, .Lkit_x64_n + 1
        .endr
        mov r11, [rip + kit_x64_rsp_after_call]
        cmp r11, [rip + kit_x64_rsp_at_call]
        je 1f
        or eax, 1 << .Lkit_x64_n
1:
        mov [r10 + 16], eax
        .set .Lkit_x64_n, 0
        .irp register, xmm6, xmm7, xmm8, xmm9, xmm10, xmm11, xmm12, xmm13, xmm14, xmm15
        movups \register, [rsp + 128 + 16 * .Lkit_x64_n]
        .set .Lkit_x64_n, .Lkit_x64_n + 1
        .endr
        add rsp, 296
        .irp register, r15, r14, r13, r12, rsi, rdi, rbp, rbx
        pop \register
        .endr
        ret
        .att_syntax
)");

namespace test_support {

namespace {

// The order of the not_kept bits.
constexpr const char* kKeptNames[] = {"rbx",   "rbp",   "rdi",   "rsi",   "r12",  "r13",   "r14",
                                      "r15",   "xmm6",  "xmm7",  "xmm8",  "xmm9", "xmm10", "xmm11",
                                      "xmm12", "xmm13", "xmm14", "xmm15", "rsp"};

}  // namespace

X64Result x64_call(const void* function, const X64Arguments& arguments) {
  X64Result result{};
  kit_x64_call(function, &arguments, &result);
  return result;
}

std::string x64_register_names(std::uint32_t not_kept) {
  std::string names;
  for (std::size_t bit = 0; bit < sizeof kKeptNames / sizeof kKeptNames[0]; ++bit) {
    if ((not_kept >> bit & 1U) == 0) continue;
    if (!names.empty()) names += ' ';
    names += kKeptNames[bit];
  }
  return names;
}

}  // namespace test_support
