/* Links the demo payload. The C preprocessor runs over this file first. */
#include "image/layout.h"

ENTRY(demo_start)

SECTIONS {
  .payload KERNEL_LOAD_ADDRESS : {
    KEEP(*(.startup))
    *(.text .text.*)
    *(.empty_message .rodata .rodata.*)
  }

  stack_top = ALIGN(8) + STACK_SIZE;

  /DISCARD/ : { *(*) }
}
