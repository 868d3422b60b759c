# abi_call(fn, args, nargs, regs): calls fn(args[0], ..., args[nargs-1]) as
# a caller-cleaned (cdecl) function, the way the modules call an adapter,
# and records what the call left behind.
#
# regs[0..3] hold the values loaded into EBX, ESI, EDI and EBP before the
# call; the trampoline writes ESP at the call to regs[4], the four
# registers and ESP as the call left them to regs[5..9], and the x87 tag
# word after the call to regs[10]. A cdecl callee leaves ESP where it was,
# the four registers as it found them and the x87 stack empty (tag word
# 0xffff); an engine entry cleaned up under the wrong convention moves ESP
# by its argument bytes, or corrupts a register as the adapter restores its
# own, and a real result that the caller does not expect stays on the x87
# stack.
# Returns 0, or 1 when the call faulted and the fault handler resumed at
# abi_recover.
#
# The trampoline's own ESP is kept outside the stack, so that it survives
# whatever the call does to the stack and the registers.

        .text
        .globl  _abi_call
        .globl  _abi_recover
        .globl  _abi_saved_esp
_abi_call:
        pushl   %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        movl    %esp, _abi_saved_esp
        # Zeros below: an entry cleaned up under the wrong convention makes
        # the adapter return through a slot of its own frame, which then
        # holds 0, so that the return faults whatever earlier calls left
        # on the stack.
        leal    -1024(%esp), %edi
        movl    $256, %ecx
        xorl    %eax, %eax
        cld
        rep stosl
        movl    20(%esp), %eax          # fn
        movl    %eax, abi_fn
        movl    24(%esp), %esi          # args
        movl    28(%esp), %ecx          # nargs
        movl    32(%esp), %eax          # regs
        movl    %eax, abi_regs
1:      testl   %ecx, %ecx              # push args[nargs-1] .. args[0]
        jz      2f
        decl    %ecx
        pushl   (%esi,%ecx,4)
        jmp     1b
2:      movl    abi_regs, %eax
        movl    0(%eax), %ebx
        movl    4(%eax), %esi
        movl    8(%eax), %edi
        movl    12(%eax), %ebp
        movl    %esp, 16(%eax)
        call    *abi_fn
        movl    abi_regs, %eax
        movl    %ebx, 20(%eax)
        movl    %esi, 24(%eax)
        movl    %edi, 28(%eax)
        movl    %ebp, 32(%eax)
        movl    %esp, 36(%eax)
        movl    _abi_saved_esp, %esp
        fnstenv abi_fpenv
        movzwl  abi_fpenv+8, %ecx
        movl    %ecx, 40(%eax)
        movw    $0xffff, abi_fpenv+8    # back with an empty stack and the
        fldenv  abi_fpenv               # exception masks fnstenv changed
        xorl    %eax, %eax
3:      popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        ret

_abi_recover:
        movl    _abi_saved_esp, %esp
        movl    $1, %eax
        jmp     3b

        .data
        .balign 4
_abi_saved_esp: .long 0
abi_fn:         .long 0
abi_regs:       .long 0
abi_fpenv:      .space 28
