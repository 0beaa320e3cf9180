#pragma once

#include "host/files.h"

// The boot image: an ELF file whose one segment is the loader image, at the kernel load address.
Bytes wrap_in_elf(const Bytes& loader_image);
