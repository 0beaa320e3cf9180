/*
 * Builds a big-endian ELF executable around a loader image, with one loadable segment and a few
 * symbols. The file grows from front to back: room for the headers, the image, the symbol table,
 * two string tables and the section table. The ELF header needs the section table's offset, so it
 * is copied into its place last. Adding a name extends a string table and yields the offset for
 * the record that uses it, so both tables must be complete before they are placed.
 */
#include "image/elf_wrapper.h"

#include <elf.h>
#include <endian.h>

#include <cstring>
#include <string>

#include "image/layout.h"

namespace {

// Has to leave room for the two headers, 52 and 32 bytes. It is also the segment's alignment, and
// ELF wants offset and address to agree modulo that, so the load address must be a multiple of
// 0x1000.
constexpr Elf32_Off segment_offset = 0x1000;
constexpr Elf32_Word table_alignment = 4;
// The null symbol and the section symbol come first. This has to change if symbol_table() gets
// another local one.
constexpr Elf32_Word first_global_symbol = 2;

// The values are indexes into the section table, and symbols refer to them as well. Entry 0 stays
// all zero, as ELF requires.
enum Section : Elf32_Half { no_section, text, symtab, strtab, shstrtab, section_count };

// The file is big-endian, whatever the host is.
Elf32_Half half(std::size_t value) { return htobe16(static_cast<Elf32_Half>(value)); }
Elf32_Word word(std::size_t value) { return htobe32(static_cast<Elf32_Word>(value)); }

// Appends `size` bytes at the next multiple of `alignment`, and returns their offset.
std::size_t append(Bytes& file, const void* data, std::size_t size, std::size_t alignment) {
  // At a size of 0x1005 and an alignment of 4 the offset is 0x1008, and resize() fills the gap
  // with zeros.
  const std::size_t offset = (file.size() + alignment - 1) / alignment * alignment;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  file.resize(offset);
  file.insert(file.end(), bytes, bytes + size);
  return offset;
}

// Appends a name to a string table, and returns its offset there.
Elf32_Word add_name(std::string& table, const std::string& name) {
  const std::size_t offset = table.size();
  table += name + '\0';
  // Already in the file's byte order, so callers must not swap it again.
  return word(offset);
}

// Places the program header right behind this one, where wrap_in_elf() copies it.
Elf32_Ehdr file_header(std::size_t section_table_offset) {
  return {
      .e_ident = {ELFMAG0, ELFMAG1, ELFMAG2, ELFMAG3, ELFCLASS32, ELFDATA2MSB, EV_CURRENT},
      .e_type = half(ET_EXEC),
      .e_machine = half(EM_MIPS),
      .e_version = word(EV_CURRENT),
      .e_entry = word(KERNEL_LOAD_ADDRESS),
      .e_phoff = word(sizeof(Elf32_Ehdr)),
      .e_shoff = word(section_table_offset),
      .e_flags = 0,
      .e_ehsize = half(sizeof(Elf32_Ehdr)),
      .e_phentsize = half(sizeof(Elf32_Phdr)),
      .e_phnum = half(1),
      .e_shentsize = half(sizeof(Elf32_Shdr)),
      .e_shnum = half(section_count),
      .e_shstrndx = half(shstrtab),
  };
}

Elf32_Phdr program_header(std::size_t length) {
  // File size and memory size are equal, so the segment asks for no zeroed memory behind the
  // image.
  return {
      .p_type = word(PT_LOAD),
      .p_offset = word(segment_offset),
      .p_vaddr = word(KERNEL_LOAD_ADDRESS),
      .p_paddr = word(KERNEL_LOAD_ADDRESS),
      .p_filesz = word(length),
      .p_memsz = word(length),
      .p_flags = word(PF_R | PF_X),
      .p_align = word(segment_offset),
  };
}

std::vector<Elf32_Sym> symbol_table(std::size_t length, std::string& names) {
  const auto global = [&](const std::string& name, std::size_t value, Elf32_Half section) {
    return Elf32_Sym{.st_name = add_name(names, name),
                     .st_value = word(value),
                     .st_info = ELF32_ST_INFO(STB_GLOBAL, STT_NOTYPE),
                     .st_shndx = half(section)};
  };
  // ELF wants local symbols ahead of global ones. The size is absolute because it is a length and
  // not a place in .text. The end lies one past the last byte: 0x300 bytes end at the load address
  // + 0x300.
  return {
      {},
      {.st_value = word(KERNEL_LOAD_ADDRESS),
       .st_info = ELF32_ST_INFO(STB_LOCAL, STT_SECTION),
       .st_shndx = half(text)},
      global("startup", KERNEL_LOAD_ADDRESS, text),
      global("_binary_loader_bin_size", length, SHN_ABS),
      global("_binary_loader_bin_start", KERNEL_LOAD_ADDRESS, text),
      global("_binary_loader_bin_end", KERNEL_LOAD_ADDRESS + length, text),
  };
}

}  // namespace

Bytes wrap_in_elf(const Bytes& loader_image) {
  std::string symbol_names(1, '\0');
  const std::vector<Elf32_Sym> symbols = symbol_table(loader_image.size(), symbol_names);

  Elf32_Shdr sections[section_count] = {};
  // Tables start with a NUL, so that offset 0 is the empty name. Then ".symtab" lands at 1 and
  // ".strtab" at 9.
  std::string section_names(1, '\0');
  sections[symtab].sh_name = add_name(section_names, ".symtab");
  sections[strtab].sh_name = add_name(section_names, ".strtab");
  sections[shstrtab].sh_name = add_name(section_names, ".shstrtab");
  sections[text].sh_name = add_name(section_names, ".text");

  sections[text].sh_flags = word(SHF_ALLOC | SHF_EXECINSTR);
  sections[text].sh_addr = word(KERNEL_LOAD_ADDRESS);
  sections[symtab].sh_link = word(strtab);
  sections[symtab].sh_info = word(first_global_symbol);
  sections[symtab].sh_entsize = word(sizeof(Elf32_Sym));

  Bytes file(segment_offset);
  const auto place = [&](Section index, Elf32_Word type, const auto& contents, std::size_t align) {
    const std::size_t size = std::span(contents).size_bytes();
    sections[index].sh_type = word(type);
    sections[index].sh_offset = word(append(file, contents.data(), size, align));
    sections[index].sh_size = word(size);
    sections[index].sh_addralign = word(align);
  };
  // Must be placed first and unpadded, to land at segment_offset, where the program header expects
  // it.
  place(text, SHT_PROGBITS, loader_image, 1);
  place(symtab, SHT_SYMTAB, symbols, table_alignment);
  place(strtab, SHT_STRTAB, symbol_names, 1);
  place(shstrtab, SHT_STRTAB, section_names, 1);

  // Copies the section table into the file, so any change to `sections` has to come before.
  const Elf32_Ehdr header = file_header(append(file, sections, sizeof sections, table_alignment));
  const Elf32_Phdr segment = program_header(loader_image.size());
  std::memcpy(file.data(), &header, sizeof header);
  std::memcpy(file.data() + sizeof header, &segment, sizeof segment);
  return file;
}
