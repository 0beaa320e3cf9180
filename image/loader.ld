/* Links the loader with one LZMA stream. The C preprocessor runs over this file first. */
#include "image/layout.h"

OUTPUT_FORMAT("elf32-tradbigmips")
ENTRY(startup)

PHDRS {
  image PT_LOAD FLAGS(5); /* readable and executable */
}

SECTIONS {
  . = LINK_ADDRESS;

  .text : {
    KEEP(*(.startup))
    *(.text .text.*)
  } :image

  .messages : {
    messages_start = .;
    *(.empty_message)
    *(.rodata .rodata.*)
    . = ALIGN(4);
  } :image

  /* The linker reads the file "stream" as raw bytes, and calls them its data. */
  .stream : {
    stream_start = .;
    KEEP(stream(.data))
    image_end = .;
  } :image

  /* From here on there is only RAM: the image holds no bytes for it. */
  .statics ALIGN(CACHE_LINE_SIZE) (NOLOAD) : {
    statics_base = .;
    KEEP(*(.bss.loader_statics))
    statics_end = .;
  } :NONE

  stack_top = statics_end + STACK_SIZE;
  workspace_base = stack_top;

  /* Gathered only to be refused below: nothing would set these up, or run them. */
  .writable (NOLOAD) : {
    KEEP(*(.data .data.* .sdata .sdata.* .bss .bss.* .sbss .sbss.* COMMON))
  } :NONE
  .constructors (NOLOAD) : {
    KEEP(*(.init_array .init_array.* .ctors .ctors.*))
  } :NONE

  /* For debuggers, and never loaded. A section in use that is not named here fails the link. */
  .debug_abbrev 0 : { *(.debug_abbrev) }
  .debug_aranges 0 : { *(.debug_aranges) }
  .debug_frame 0 : { *(.debug_frame) }
  .debug_info 0 : { *(.debug_info) }
  .debug_line 0 : { *(.debug_line) }
  .debug_line_str 0 : { *(.debug_line_str) }
  .debug_loclists 0 : { *(.debug_loclists) }
  .debug_rnglists 0 : { *(.debug_rnglists) }
  .debug_str 0 : { *(.debug_str) }
  .gnu.attributes 0 : { *(.gnu.attributes) }

  /DISCARD/ : { *(.MIPS.abiflags .reginfo .pdr .mdebug.* .comment .note.GNU-stack) }
}

ASSERT(startup == LINK_ADDRESS, "startup must be the first byte of the image")
ASSERT(messages_start == ADDR(.text) + SIZEOF(.text), "the messages must follow the code directly")
ASSERT(stream_start == messages_start + SIZEOF(.messages),
       "the stream must follow the messages directly")
ASSERT(image_end - stream_start > STREAM_HEADER_SIZE, "the stream must be longer than its header")
ASSERT(statics_base == ALIGN(image_end, CACHE_LINE_SIZE),
       "the stream must end the image, with the statics on the next cache line")
ASSERT(statics_end - statics_base == STATICS_SIZE, "the loader statics must be eight words")
ASSERT(SIZEOF(.writable) == 0, "the loader may have no writable data but the loader statics")
ASSERT(SIZEOF(.constructors) == 0, "the loader may have no static constructors")
ASSERT(LINK_ADDRESS % CACHE_LINE_SIZE == 0, "the link address must begin a cache line")
