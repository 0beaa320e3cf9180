/*
 * Runs big-endian MIPS code on an emulated core and reports where and why it ended. The core calls
 * the step function in run() ahead of an instruction; step notes the address in pc_, decides
 * whether to stop, and has loader instructions recorded. The register callbacks rely on pc_ to
 * find the instruction behind an access. kernel_runs_ is set once, at the kernel's entry: from
 * then on recording ends, the UART checks are dropped and RAM appears a second time above itself.
 */
#include "board/board.h"

#include <endian.h>

#include <algorithm>
#include <cstring>

#include "host/hex.h"
#include "image/layout.h"

namespace {

constexpr std::uint32_t window_size = UNCACHED_WINDOW - CACHED_WINDOW;

constexpr std::uint32_t soc_registers = 0x18000000;
constexpr std::uint32_t soc_registers_size = 0x200000;
constexpr std::uint32_t uart_registers = UART_ADDRESS - UNCACHED_WINDOW;
constexpr std::uint32_t transmitter_idle = 0x60;
constexpr std::uint32_t revision_register = 0x18060090;
constexpr std::uint32_t qca956x_revision = 0x1150;

Bytes junk() {
  Bytes bytes(Board::ram_size);
  for (std::uint32_t index = 0; index < Board::ram_size; index += sizeof index) {
    // The OR sets the top and bottom bit of each byte, so no byte can be zero. Index 4 multiplies
    // to 0x78DDE6C4 and is stored as 0xF9DDE7C5.
    const std::uint32_t scrambled = index * 0x9E3779B1 | 0x81818181;
    std::memcpy(&bytes[index], &scrambled, sizeof scrambled);
  }
  return bytes;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, End end) {
  // Indexed by the enum's value, so the order must match that of End.
  constexpr const char* names[] = {"kernel entered", "halted", "fault", "bound reached",
                                   "breakpoint"};
  return out << names[static_cast<int>(end)];
}

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  out << outcome.end << " at " << hex(outcome.address);
  return outcome.fault.empty() ? out : out << ": " << outcome.fault;
}

// The core works directly on the storage of ram_, and the callbacks hold this object's address. So
// ram_ must never be resized, and the board must stay where it was built.
Board::Board(std::uint64_t uart_busy_reads) : ram_(junk()), uart_(uart_busy_reads) {
  cpu_.map_ram(0, ram_);
  cpu_.map_device(soc_registers, soc_registers_size,
                  {std::bind_front(&Board::read_register, this),
                   std::bind_front(&Board::write_register, this)});
}

std::span<std::uint8_t> Board::ram(std::uint32_t address, std::size_t size) {
  // Takes off the window. With windows 0x20000000 apart, 0x80002000 and 0xA0002000 both become
  // 0x2000.
  const std::uint32_t physical = address % window_size;
  if (physical + size > ram_size) {
    throw std::runtime_error(std::to_string(size) + " bytes at " + hex(address) +
                             " do not fit into the board's RAM");
  }
  return std::span(ram_).subspan(physical, size);
}

void Board::store(std::uint32_t address, std::span<const std::uint8_t> bytes) {
  std::ranges::copy(bytes, ram(address, bytes.size()).begin());
}

void Board::store_word(std::uint32_t address, std::uint32_t value) {
  const std::uint32_t big_endian = htobe32(value);
  std::memcpy(ram(address, sizeof value).data(), &big_endian, sizeof value);
}

std::uint32_t Board::word(std::uint32_t address) const {
  std::uint32_t big_endian = 0;
  // Wraps and rounds down instead of throwing: 0x80002006 reads the word at 0x2004. The step
  // function calls this for whatever address the core reaches, and the emulator's instruction hook
  // catches no exceptions.
  std::memcpy(&big_endian, &ram_[address % ram_size / 4 * 4], sizeof big_endian);
  return be32toh(big_endian);
}

std::uint32_t Board::store_text(std::uint32_t address, const std::string& text) {
  store(address, Bytes(text.c_str(), text.c_str() + text.size() + 1));
  // Six characters at 0x1000 put the NUL at 0x1006 and give 0x1008. With eight, the NUL is at
  // 0x1008 and the result is 0x100C.
  return (address + text.size()) / 4 * 4 + 4;
}

Outcome Board::run(std::uint32_t start, const RunLimits& limits) {
  End end = End::halted;  // stands if the core goes to sleep
  // Counts this run alone, for the bound, while instructions_ adds up over runs.
  std::uint64_t executed = 0;
  const auto step = [&](std::uint32_t address) {
    pc_ = address;
    const Instruction instruction{word(address)};
    // A boot image may itself start at the kernel's address, so the first instruction of a run
    // does not count as an entry.
    if (address == KERNEL_LOAD_ADDRESS && executed > 0 && !kernel_runs_) {
      end = End::kernel_entered;
    } else if (address == limits.breakpoint) {
      // Holds for the first instruction too, so a run resumed at its own breakpoint ends at once.
      end = End::breakpoint;
    } else if (instruction.is_branch_to_itself()) {
      end = End::halted;
    } else if (executed == limits.instructions) {
      // With a bound of 3, three instructions are counted and the fourth ends the run.
      end = End::bound_reached;
    } else {
      ++executed;
      if (!kernel_runs_) {
        record(instruction);
      }
      return true;
    }
    return false;
  };

  // Set ahead of the run, so that a fault before the first step still has an address to report.
  pc_ = start;
  try {
    cpu_.run(start, step);
  } catch (const Fault& fault) {
    return {End::fault, pc_, fault.what()};
  }
  if (end == End::kernel_entered) {
    // The run that jumps to the kernel is judged as loader code to its end. The flag also keeps
    // the second mapping of RAM from being made twice.
    kernel_runs_ = true;
    // Linux measures RAM by where it repeats. For the loader, an access up there was a fault.
    cpu_.map_ram(ram_size, ram_);
  }
  return {end, pc_, ""};
}

// Called before the instruction takes effect, so the registers still hold its operands.
void Board::record(Instruction instruction) {
  const auto add = [&](Event::Kind kind, std::uint32_t which = 0, std::uint32_t value = 0) {
    events_.push_back({kind, which, value, static_cast<std::uint32_t>(console().size())});
  };

  ++instructions_;
  if (instruction.is_cache()) {
    add(Event::Kind::cache, instruction.cache_operation(), operand_address(instruction));
  } else if (instruction.is_mtc0()) {
    // Register 16 of select 1 is recorded as 48.
    add(Event::Kind::cp0_write, instruction.rd() + 32 * instruction.select(),
        cpu_.get(instruction.rt()));
  } else if (instruction.is_sync()) {
    add(Event::Kind::sync);
  } else if (instruction.is_ehb()) {
    add(Event::Kind::ehb);
  } else if (instruction.is_jr_hb()) {
    add(Event::Kind::jr_hb, 0, cpu_.get(instruction.rs()));
  } else if (instruction.is_addiu_sp_sp()) {
    // The sum is the value that sp is about to get. Giving a frame back raises it, which leaves
    // the minimum alone.
    lowest_stack_pointer_ = std::min(lowest_stack_pointer_, operand_address(instruction));
  }
}

std::uint32_t Board::operand_address(Instruction instruction) const {
  // The immediate is signed and the sum wraps: 0x80100000 with 0xFFFC gives 0x800FFFFC.
  return cpu_.get(instruction.rs()) + instruction.immediate();
}

// The emulator hands a device the physical address only. Which window the access went through
// shows in the instruction that makes it.
std::uint32_t Board::uart_offset(unsigned size) const {
  const std::uint32_t address = operand_address({word(pc_)});
  if (address < UNCACHED_WINDOW || size != sizeof(std::uint32_t)) {
    throw Fault("an access of " + std::to_string(size) + " bytes at " + hex(address) +
                "; the SoC's registers take uncached words");
  }
  // An address below the UART's wraps to a huge offset, which Uart refuses like any other unknown
  // one.
  return address - UART_ADDRESS;
}

// The loader is held to the UART's two registers. A kernel may touch any, and finds most of them 0.
std::uint32_t Board::read_register(std::uint32_t physical, unsigned size) {
  if (!kernel_runs_) {
    return uart_.read(uart_offset(size));
  }
  switch (physical) {
    case uart_registers + Uart::line_status_register:
      // Always idle, so that a kernel's driver never waits.
      return transmitter_idle;
    case revision_register:
      return qca956x_revision;
    default:
      return 0;
  }
}

void Board::write_register(std::uint32_t physical, unsigned size, std::uint32_t value) {
  if (!kernel_runs_) {
    uart_.write(uart_offset(size), value);
  } else if (physical == uart_registers + Uart::holding_register) {
    uart_.send(value);
  }
}
