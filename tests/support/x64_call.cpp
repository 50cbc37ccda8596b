/*
 * Calls a function through hand-written assembly that fills the registers the Windows x64
 * convention makes a function preserve with known patterns, and compares them after the return.
 * Each difference sets one bit of a mask, which x64_register_names turns into text. X64Call
 * collects arguments one by one into the X64Arguments that the assembly reads. The mask bits set
 * in the assembly and the order of kKeptNames must stay in step, or a failure names the wrong
 * register.
 */
#include "tests/support/x64_call.h"

#include <cstddef>
#include <cstring>

// The assembly reaches both structures by fixed offsets, so their layout and this code must change
// together. In arguments it reads the integer registers from 0, the floating ones from 32 and
// twelve stack words from 64; in result it writes RAX at 0, XMM0 at 8 and the 32-bit mask at 16.
// The frame size also sets the alignment: RSP is 8 past a multiple of 16 on entry, and the pushes
// take 64 bytes and the frame 296, so RSP is a multiple of 16 at the call, as the convention
// requires.
extern "C" void kit_x64_call(const void* function, const test_support::X64Arguments* arguments,
                             test_support::X64Result* result);

// kit_x64_call(function: RCX, arguments: RDX, result: R8). Its own frame,
// below the eight registers it pushes: the shadow space of the call and the
// further arguments above it, the caller's XMM6 to XMM15, the result's
// address. The stack pointer at the call is kept in memory of its own, so
// that a function that moves it cannot make the frame unreachable.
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
        .bss
        .p2align 3
kit_x64_rsp_at_call:
        .space 8
kit_x64_rsp_after_call:
        .space 8
        .text
        .globl kit_x64_call
kit_x64_call:
        push rbx
        push rbp
        push rdi
        push rsi
        push r12
        push r13
        push r14
        push r15
        sub rsp, 296
        movups [rsp + 128], xmm6
        movups [rsp + 144], xmm7
        movups [rsp + 160], xmm8
        movups [rsp + 176], xmm9
        movups [rsp + 192], xmm10
        movups [rsp + 208], xmm11
        movups [rsp + 224], xmm12
        movups [rsp + 240], xmm13
        movups [rsp + 256], xmm14
        movups [rsp + 272], xmm15
        mov [rsp + 288], r8
        mov r11, rcx
        mov r10, rdx
        mov rax, [r10 + 64]
        mov [rsp + 32], rax
        mov rax, [r10 + 72]
        mov [rsp + 40], rax
        mov rax, [r10 + 80]
        mov [rsp + 48], rax
        mov rax, [r10 + 88]
        mov [rsp + 56], rax
        mov rax, [r10 + 96]
        mov [rsp + 64], rax
        mov rax, [r10 + 104]
        mov [rsp + 72], rax
        mov rax, [r10 + 112]
        mov [rsp + 80], rax
        mov rax, [r10 + 120]
        mov [rsp + 88], rax
        mov rax, [r10 + 128]
        mov [rsp + 96], rax
        mov rax, [r10 + 136]
        mov [rsp + 104], rax
        mov rax, [r10 + 144]
        mov [rsp + 112], rax
        mov rax, [r10 + 152]
        mov [rsp + 120], rax
        mov rcx, [r10]
        mov rdx, [r10 + 8]
        mov r8, [r10 + 16]
        mov r9, [r10 + 24]
        movsd xmm0, [r10 + 32]
        movsd xmm1, [r10 + 40]
        movsd xmm2, [r10 + 48]
        movsd xmm3, [r10 + 56]
        movabs rbx, 0x1B1B1B1B1B1B1B1B
        movabs rbp, 0x2B2B2B2B2B2B2B2B
        movabs rdi, 0x3D3D3D3D3D3D3D3D
        movabs rsi, 0x4E4E4E4E4E4E4E4E
        movabs r12, 0x5C5C5C5C5C5C5C5C
        movabs r13, 0x6C6C6C6C6C6C6C6C
        movabs r14, 0x7C7C7C7C7C7C7C7C
        movabs r15, 0x8C8C8C8C8C8C8C8C
        movups xmm6, [rip + kit_x64_kept_xmm + 0]
        movups xmm7, [rip + kit_x64_kept_xmm + 16]
        movups xmm8, [rip + kit_x64_kept_xmm + 32]
        movups xmm9, [rip + kit_x64_kept_xmm + 48]
        movups xmm10, [rip + kit_x64_kept_xmm + 64]
        movups xmm11, [rip + kit_x64_kept_xmm + 80]
        movups xmm12, [rip + kit_x64_kept_xmm + 96]
        movups xmm13, [rip + kit_x64_kept_xmm + 112]
        movups xmm14, [rip + kit_x64_kept_xmm + 128]
        movups xmm15, [rip + kit_x64_kept_xmm + 144]
        mov [rip + kit_x64_rsp_at_call], rsp
        call r11
        mov [rip + kit_x64_rsp_after_call], rsp
        mov rsp, [rip + kit_x64_rsp_at_call]
        mov r10, [rsp + 288]
        mov [r10], rax
        movsd [r10 + 8], xmm0
        xor eax, eax
        movabs r11, 0x1B1B1B1B1B1B1B1B
        cmp rbx, r11
        je 1f
        or eax, 0x1
1:
        movabs r11, 0x2B2B2B2B2B2B2B2B
        cmp rbp, r11
        je 1f
        or eax, 0x2
1:
        movabs r11, 0x3D3D3D3D3D3D3D3D
        cmp rdi, r11
        je 1f
        or eax, 0x4
1:
        movabs r11, 0x4E4E4E4E4E4E4E4E
        cmp rsi, r11
        je 1f
        or eax, 0x8
1:
        movabs r11, 0x5C5C5C5C5C5C5C5C
        cmp r12, r11
        je 1f
        or eax, 0x10
1:
        movabs r11, 0x6C6C6C6C6C6C6C6C
        cmp r13, r11
        je 1f
        or eax, 0x20
1:
        movabs r11, 0x7C7C7C7C7C7C7C7C
        cmp r14, r11
        je 1f
        or eax, 0x40
1:
        movabs r11, 0x8C8C8C8C8C8C8C8C
        cmp r15, r11
        je 1f
        or eax, 0x80
1:
        movups xmm0, [rip + kit_x64_kept_xmm + 0]
        pcmpeqb xmm0, xmm6
        pmovmskb r11d, xmm0
        cmp r11d, 0xFFFF
        je 1f
        or eax, 0x100
1:
        movups xmm0, [rip + kit_x64_kept_xmm + 16]
        pcmpeqb xmm0, xmm7
        pmovmskb r11d, xmm0
        cmp r11d, 0xFFFF
        je 1f
        or eax, 0x200
1:
        movups xmm0, [rip + kit_x64_kept_xmm + 32]
        pcmpeqb xmm0, xmm8
        pmovmskb r11d, xmm0
        cmp r11d, 0xFFFF
        je 1f
        or eax, 0x400
1:
        movups xmm0, [rip + kit_x64_kept_xmm + 48]
        pcmpeqb xmm0, xmm9
        pmovmskb r11d, xmm0
        cmp r11d, 0xFFFF
        je 1f
        or eax, 0x800
1:
        movups xmm0, [rip + kit_x64_kept_xmm + 64]
        pcmpeqb xmm0, xmm10
        pmovmskb r11d, xmm0
        cmp r11d, 0xFFFF
        je 1f
        or eax, 0x1000
1:
        movups xmm0, [rip + kit_x64_kept_xmm + 80]
        pcmpeqb xmm0, xmm11
        pmovmskb r11d, xmm0
        cmp r11d, 0xFFFF
        je 1f
        or eax, 0x2000
1:
        movups xmm0, [rip + kit_x64_kept_xmm + 96]
        pcmpeqb xmm0, xmm12
        pmovmskb r11d, xmm0
        cmp r11d, 0xFFFF
        je 1f
        or eax, 0x4000
1:
        movups xmm0, [rip + kit_x64_kept_xmm + 112]
        pcmpeqb xmm0, xmm13
        pmovmskb r11d, xmm0
        cmp r11d, 0xFFFF
        je 1f
        or eax, 0x8000
1:
        movups xmm0, [rip + kit_x64_kept_xmm + 128]
        pcmpeqb xmm0, xmm14
        pmovmskb r11d, xmm0
        cmp r11d, 0xFFFF
        je 1f
        or eax, 0x10000
1:
        movups xmm0, [rip + kit_x64_kept_xmm + 144]
        pcmpeqb xmm0, xmm15
        pmovmskb r11d, xmm0
        cmp r11d, 0xFFFF
        je 1f
        or eax, 0x20000
1:
        mov r11, [rip + kit_x64_rsp_after_call]
        cmp r11, [rip + kit_x64_rsp_at_call]
        je 1f
        or eax, 0x40000
1:
        mov [r10 + 16], eax
        movups xmm6, [rsp + 128]
        movups xmm7, [rsp + 144]
        movups xmm8, [rsp + 160]
        movups xmm9, [rsp + 176]
        movups xmm10, [rsp + 192]
        movups xmm11, [rsp + 208]
        movups xmm12, [rsp + 224]
        movups xmm13, [rsp + 240]
        movups xmm14, [rsp + 256]
        movups xmm15, [rsp + 272]
        add rsp, 296
        pop r15
        pop r14
        pop r13
        pop r12
        pop rsi
        pop rdi
        pop rbp
        pop rbx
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

// Calls must not overlap, neither on two threads nor by the function calling back into x64_call,
// because the stack pointer before and after the call is kept in static memory. Integer and
// floating registers are both loaded for each of the first four positions, whichever kind the
// argument is. RAX and XMM0 are stored before the comparisons, which reuse those registers. A
// function that moves the stack pointer still comes back here, and shows as bit 18.
X64Result x64_call(const void* function, const X64Arguments& arguments) {
  X64Result result{};
  kit_x64_call(function, &arguments, &result);
  return result;
}

// Bit n of the mask stands for kKeptNames[n], so 0x101, bits 0 and 8, gives "rbx xmm6". A mask of
// 0 gives an empty string, and bits past the end of the table are ignored.
std::string x64_register_names(std::uint32_t not_kept) {
  std::string names;
  for (std::size_t bit = 0; bit < sizeof kKeptNames / sizeof kKeptNames[0]; ++bit) {
    if ((not_kept >> bit & 1U) == 0) continue;
    if (!names.empty()) names += ' ';
    names += kKeptNames[bit];
  }
  return names;
}

// The first four positions go to registers and the later ones to the stack, so position 5 lands in
// stack[1]. A value past the last stack place is not stored, though the position still advances.
X64Call& X64Call::integer(std::uint64_t value) {
  if (position_ < 4) {
    arguments_.integer[position_] = value;
  } else if (position_ - 4 < static_cast<int>(sizeof arguments_.stack / sizeof value)) {
    arguments_.stack[position_ - 4] = value;
  }
  ++position_;
  return *this;
}

// Among the first four, only the floating register of the position is written, and its integer
// register keeps what it held.
X64Call& X64Call::number(double value) {
  if (position_ < 4) {
    arguments_.floating[position_] = value;
    ++position_;
    return *this;
  }
  std::uint64_t bits;
  // On the stack a number is just its eight bytes, so a fifth argument of 1.0 is stored as
  // 0x3FF0000000000000. integer() then advances the position, which is why the branch above does
  // so itself and returns.
  std::memcpy(&bits, &value, sizeof bits);
  return integer(bits);
}

}  // namespace test_support
