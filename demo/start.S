// The demo payload's first bytes. The loader hands over a0 to a3 alone, not even a stack.

#include "loader/cpu.h"

        .section .startup, "ax", @progbits
        .globl  demo_start
demo_start:
        la      $sp, stack_top - ARGUMENT_SLOTS_SIZE
        j       demo_main
