// The first code to run after the boot firmware.
//
// On entry the processor is in kernel mode, RAM and the caches work, and a0 to a3 hold what the
// kernel is to receive, so nothing here writes them. There is no stack. The image lies at the link
// address or anywhere clear of it, which makes this the one routine that must run at any address.
//
// In order: take over coprocessor 0, move the image to the link address, zero the statics, set the
// stack, and jump to load_kernel in the moved image.

#include "image/layout.h"
#include "loader/cpu.h"

#define CP0_COUNT $9
#define CP0_COMPARE $11
#define CP0_STATUS $12
#define CP0_CAUSE $13
#define CP0_CONFIG $16
#define CP0_WATCH_LO $18
#define CP0_WATCH_HI $19

#define STATUS_CU0 0x10000000
#define STATUS_KSU_ERL_EXL_IE 0x1F
#define CONFIG_K0 7
#define K0_WRITE_BACK 3

#define zero $0
#define t0 $8
#define t1 $9
#define t2 $10
#define t3 $11
#define sp $29
#define ra $31

        .section .startup, "ax", @progbits
        .balign 4
        .set    noreorder
        .globl  startup
        .type   startup, @function
startup:
        // A watchpoint or a software interrupt left by the firmware must not fire.
        mtc0    zero, CP0_WATCH_LO
        mtc0    zero, CP0_WATCH_HI
        mtc0    zero, CP0_CAUSE

        // Kernel mode with interrupts off. The other bits stay as the firmware chose them.
        mfc0    t0, CP0_STATUS
        li      t1, STATUS_CU0 | STATUS_KSU_ERL_EXL_IE
        or      t0, t1
        xori    t0, STATUS_KSU_ERL_EXL_IE
        mtc0    t0, CP0_STATUS
        ehb

        // The firmware may have left the cached window uncached, which would make decoding crawl.
        mfc0    t0, CP0_CONFIG
        li      t1, ~CONFIG_K0
        and     t0, t1
        ori     t0, K0_WRITE_BACK
        mtc0    t0, CP0_CONFIG
        nop

        // Writing Compare also clears a pending timer interrupt.
        mtc0    zero, CP0_COUNT
        mtc0    zero, CP0_COMPARE
        ehb

        // Where a label is, less where it was linked, is how far we run from the link address.
        la      t0, .Lhere
        bal     .Lhere
         nop
.Lhere: subu    t0, ra, t0
        beqz    t0, .Lin_place
         nop

        // The payload will be decoded over this place, so the whole image moves out of its way.
        li      t1, LINK_ADDRESS
        la      t2, statics_base
        addu    t0, t1
.Lcopy: lw      t3, 0(t0)
        sw      t3, 0(t1)
        addiu   t0, 4
        addiu   t1, 4
        slt     t3, t1, t2
        bnez    t3, .Lcopy
         nop

        // The copy is still in the data cache, where instruction fetch does not look.
        li      t1, LINK_ADDRESS
.Lline: beq     t1, t2, .Llines_done
         nop
        cache   HIT_WRITEBACK_INVALIDATE_DATA, 0(t1)
        cache   HIT_INVALIDATE_INSTRUCTION, 0(t1)
        addiu   t1, CACHE_LINE_SIZE
        b       .Lline
         nop
.Llines_done:
        sync

        // The statics lie behind the image, so they hold whatever RAM held.
.Lin_place:
        la      t1, statics_base
        la      t2, statics_end
.Lzero: beq     t1, t2, .Lzeroed
         nop
        sw      zero, 0(t1)
        addiu   t1, 4
        b       .Lzero
         nop

        // A jump through a register, since a branch would stay in the copy that we leave behind.
.Lzeroed:
        la      sp, stack_top - ARGUMENT_SLOTS_SIZE
        la      t0, load_kernel
        jr      t0
         nop
        .size   startup, . - startup
