#include "board/cpu.h"

#include <endian.h>
#include <unicorn/unicorn.h>

#include <array>
#include <list>
#include <optional>
#include <string>

#include "board/instruction.h"
#include "image/layout.h"

namespace {

// The emulator has no call that reaches coprocessor 0, so a ROM holds an mfc0 and an mtc0 for each
// of its registers, every one with a no-operation behind it to stop at.
constexpr std::uint32_t rom_physical = 0x1FC00000;
constexpr std::size_t rom_size = 0x1000;
constexpr unsigned cp0_registers = 32;

struct Stub {
  std::uint32_t move;
  std::uint32_t stop;
};

void check(uc_err error) {
  if (error != UC_ERR_OK) {
    throw std::runtime_error(std::string("the CPU emulator failed: ") + uc_strerror(error));
  }
}

int emulator_name(Register name) { return UC_MIPS_REG_0 + static_cast<int>(name); }

}  // namespace

struct Cpu::Engine {
  struct Mapping {
    Engine* engine;
    std::uint32_t physical;
    Device device;
  };

  std::unique_ptr<uc_engine, decltype(&uc_close)> uc{nullptr, uc_close};
  std::list<Mapping> mappings;
  Observer observer;
  std::optional<Fault> fault;
  bool stopping = false;

  // The emulator will not stop in a delay slot, so `stopping` hides what it runs beyond one.
  void stop() {
    stopping = true;
    uc_emu_stop(uc.get());
  }

  // An exception cannot pass through the emulator's generated code. It waits until the core stops.
  void guard(const auto& access) {
    try {
      access();
    } catch (const Fault& caught) {
      fault = caught;
      stop();
    }
  }

  static void on_instruction(uc_engine*, std::uint64_t address, std::uint32_t, void* data) {
    Engine& self = *static_cast<Engine*>(data);
    if (self.stopping || !self.observer(address)) {
      self.stop();
    }
  }

  static std::uint64_t on_read(uc_engine*, std::uint64_t offset, unsigned size, void* data) {
    const Mapping& at = *static_cast<Mapping*>(data);
    std::uint32_t value = 0;
    at.engine->guard([&] { value = at.device.read(at.physical + offset, size); });
    return value;
  }

  static void on_write(uc_engine*, std::uint64_t offset, unsigned size, std::uint64_t value,
                       void* data) {
    const Mapping& at = *static_cast<Mapping*>(data);
    at.engine->guard([&] { at.device.write(at.physical + offset, size, value); });
  }
};

Cpu::Cpu() : engine_(std::make_unique<Engine>()) {
  uc_engine* uc = nullptr;
  check(uc_open(UC_ARCH_MIPS, static_cast<uc_mode>(UC_MODE_MIPS32 | UC_MODE_BIG_ENDIAN), &uc));
  engine_->uc.reset(uc);
  // The nearest model. Its FPU faults like a missing one while Status.CU1 is clear.
  check(uc_ctl_set_cpu_model(uc, UC_CPU_MIPS32_74KF));
  // With an empty list of exits, no address ends a run of itself.
  check(uc_ctl_exits_enable(uc));

  // A range that ends before it begins stands for every address.
  uc_hook hook = 0;
  check(uc_hook_add(uc, &hook, UC_HOOK_CODE, reinterpret_cast<void*>(Engine::on_instruction),
                    engine_.get(), 1, 0));

  std::array<Stub, 2 * cp0_registers> stubs{};
  for (unsigned index = 0; index < stubs.size(); ++index) {
    const std::uint32_t move = index < cp0_registers ? Instruction::mfc0 : Instruction::mtc0;
    stubs[index].move =
        htobe32(Instruction::cp0_move(move, Register::k0, index % cp0_registers).word);
  }
  check(uc_mem_map(uc, rom_physical, rom_size, UC_PROT_READ | UC_PROT_EXEC));
  check(uc_mem_write(uc, rom_physical, stubs.data(), sizeof stubs));
}

Cpu::~Cpu() = default;

void Cpu::map_ram(std::uint32_t physical, std::span<std::uint8_t> ram) {
  check(uc_mem_map_ptr(engine_->uc.get(), physical, ram.size(), UC_PROT_ALL, ram.data()));
}

void Cpu::map_device(std::uint32_t physical, std::uint32_t size, Device device) {
  engine_->mappings.push_back({engine_.get(), physical, std::move(device)});
  void* const mapping = &engine_->mappings.back();
  check(uc_mmio_map(engine_->uc.get(), physical, size, Engine::on_read, mapping, Engine::on_write,
                    mapping));
}

std::uint32_t Cpu::get(Register name) const {
  std::uint32_t value = 0;
  check(uc_reg_read(engine_->uc.get(), emulator_name(name), &value));
  return value;
}

void Cpu::set(Register name, std::uint32_t value) {
  check(uc_reg_write(engine_->uc.get(), emulator_name(name), &value));
}

std::uint32_t Cpu::get(Cp0 name) {
  run_stub(static_cast<unsigned>(name));
  return get(Register::k0);
}

void Cpu::set(Cp0 name, std::uint32_t value) {
  set(Register::k0, value);
  run_stub(cp0_registers + static_cast<unsigned>(name));
}

void Cpu::run_stub(std::size_t index) {
  const std::uint32_t stub = UNCACHED_WINDOW + rom_physical + index * sizeof(Stub);
  run(stub, [stub](std::uint32_t address) { return address == stub; });
}

void Cpu::run(std::uint32_t start, Observer observer) {
  engine_->observer = std::move(observer);
  engine_->fault.reset();
  engine_->stopping = false;
  const uc_err error = uc_emu_start(engine_->uc.get(), start, 0, 0, 0);
  if (engine_->fault) {
    throw Fault(*engine_->fault);
  }
  if (error != UC_ERR_OK) {
    throw Fault(uc_strerror(error));
  }
}
