// A big-endian MIPS32r2 core. cpu.cpp is the one file that knows the emulator behind it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>

// General registers, by their numbers.
enum class Register { v0 = 2, a0 = 4, a1, a2, a3, k0 = 26, sp = 29, ra = 31 };

// Coprocessor-0 registers of select 0, by their numbers.
enum class Cp0 { status = 12, config = 16 };

// The running code did something that the hardware would not take.
struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A range of memory-mapped registers. Either function may throw a Fault.
struct Device {
  std::function<std::uint32_t(std::uint32_t physical, unsigned size)> read;
  std::function<void(std::uint32_t physical, unsigned size, std::uint32_t value)> write;
};

class Cpu {
 public:
  // Sees each instruction before it runs, and stops the core ahead of it by returning false.
  using Observer = std::function<bool(std::uint32_t address)>;

  Cpu();
  ~Cpu();

  void map_ram(std::uint32_t physical, std::span<std::uint8_t> ram);
  void map_device(std::uint32_t physical, std::uint32_t size, Device device);

  std::uint32_t get(Register name) const;
  void set(Register name, std::uint32_t value);

  // These two run a line of code on the core, which uses k0.
  std::uint32_t get(Cp0 name);
  void set(Cp0 name, std::uint32_t value);

  // Returns when the observer says so or the core goes to sleep. Throws a Fault on an exception.
  void run(std::uint32_t start, Observer observer);

 private:
  struct Engine;

  void run_stub(std::size_t index);

  std::unique_ptr<Engine> engine_;
};
