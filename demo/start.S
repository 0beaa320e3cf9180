// The demo payload's first bytes.

        .section .startup, "ax", @progbits
        .globl  demo_start
demo_start:
        b       demo_start
