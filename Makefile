define HELP
make run                       boot the demo payload on the emulated board
make run PAYLOAD=file          ... or your own kernel (STREAM=file for a ready-made LZMA stream)
make image PAYLOAD=file        compress a kernel and make a boot image of it
make image STREAM=file         make a boot image of a ready-made LZMA stream
           [IMAGE=file]        ... and write it there, not to build/boot.elf
make test                      build everything and run the tests
make test-linux                build a real Linux kernel and boot it
make bench                     measure the loader's speed, size and stack
make format                    format the sources
make lint                      check the sources with clang-format and clang-tidy
make clean                     remove build/
endef

# A user's paths reach the recipes through the environment alone, so that neither make nor the
# shell takes anything in them for its own syntax. They count only on make's command line: an
# IMAGE that happens to be exported is not a file to write over.
argument = $(if $(filter command,$(origin $1)),$(value $1))
override PAYLOAD := $(call argument,PAYLOAD)
override STREAM := $(call argument,STREAM)
override IMAGE := $(call argument,IMAGE)
export PAYLOAD STREAM IMAGE

# The demo has an image of its own, so that it never takes the place of a user's.
ifeq ($(PAYLOAD)$(STREAM)$(IMAGE),)
run: override PAYLOAD := build/demo.bin
run: override IMAGE := build/demo.elf
endif
override IMAGE := $(or $(IMAGE),build/boot.elf)

MAKEFLAGS += --jobs=$(shell nproc) --silent --no-builtin-rules
.DELETE_ON_ERROR:
.PHONY: help run image test test-linux bench format lint clean packages

# ---- What people type

help:
	$(info $(HELP))

IMAGE_TOOLS := build/make-image build/device/loader.o build/device/loader.ld

image: $(IMAGE_TOOLS)
	build/make-image build/device "$$PAYLOAD" "$$STREAM" "$$IMAGE"

run: $(IMAGE_TOOLS) build/run-image build/demo.bin
	build/make-image build/device "$$PAYLOAD" "$$STREAM" "$$IMAGE"
	build/run-image "$$IMAGE"

test: $(IMAGE_TOOLS) build/run-image build/demo.bin build/bench build/tests
	tests/run build/tests

test-linux: $(IMAGE_TOOLS) build/run-image build/linux/payload
	build/make-image build/device build/linux/payload '' build/linux/boot.elf
	tests/linux/check-boot build/linux/boot.elf

bench: $(IMAGE_TOOLS) build/bench
	build/bench

SOURCES := $(wildcard $(foreach folder,loader loader/* demo image board host bench tests tests/*,\
                                $(folder)/*.cpp $(folder)/*.h))
TIDY := $(addprefix tidy/,$(filter %.cpp,$(SOURCES)))

format: packages
	clang-format -i $(SOURCES)

lint: packages $(TIDY)
	clang-format --dry-run --Werror $(SOURCES)

clean:
	rm -rf build

# `make clean test` must not do both at once.
ifneq ($(filter clean,$(MAKECMDGOALS)),)
.NOTPARALLEL:
endif

packages:
	setup/install-packages setup/packages.txt $(MAKECMDGOALS)

# ---- For the device

CROSS := mips-linux-gnu-
WARNINGS := -Wall -Wextra -Werror

# Never -march=74kc: it emits DSP instructions, which fault while Status.MX is clear. The core has
# no FPU, and nothing sets up the gp register that position-independent code and small data need.
DEVICE_FLAGS := -march=mips32r2 -mtune=74kc -msoft-float -mno-abicalls -fno-pic -G0
# Only the compiler's own headers, and no run-time support.
DEVICE_FLAGS += -ffreestanding -nostdinc -iwithprefix include -fno-stack-protector
DEVICE_FLAGS += -fno-asynchronous-unwind-tables
# The link drops what nothing uses.
DEVICE_FLAGS += -ffunction-sections -fdata-sections
# No tables for switch statements: between code and stream lie the messages alone.
DEVICE_FLAGS += -fno-jump-tables -fno-tree-switch-conversion
DEVICE_FLAGS += -g -I. $(WARNINGS)

SDK := /usr/include/lzma
SDK_FLAGS := -isystem $(SDK) -Iloader/libc -D_LZMA_PROB32
DEVICE_FLAGS += $(SDK_FLAGS)

# Speed for the decoder, size for the rest. In `make bench` plain -O2 takes 9% more instructions
# than these flags, and -O3 saves 1% for another 570 bytes.
DECODER_FLAGS := -O2 -fno-schedule-insns -frename-registers
DEVICE_CXXFLAGS := -std=c++20 -Os -fno-exceptions -fno-rtti

device_objects = $(patsubst %,build/device/%.o,$(basename $(wildcard $1)))

build/device/%.o: %.cpp Makefile | packages
	mkdir -p $(@D)
	$(CROSS)g++ $(DEVICE_FLAGS) $(DEVICE_CXXFLAGS) -MD -MP -c $< -o $@

build/device/%.o: %.S Makefile | packages
	mkdir -p $(@D)
	$(CROSS)gcc $(DEVICE_FLAGS) -Wa,--fatal-warnings -MD -MP -c $< -o $@

# The empty rule is for a new machine, where the file only comes with the packages.
$(SDK)/LzmaDec.c: | packages ;
build/device/sdk/LzmaDec.o: $(SDK)/LzmaDec.c Makefile | packages
	mkdir -p $(@D)
	$(CROSS)gcc $(DEVICE_FLAGS) $(DECODER_FLAGS) -MD -MP -c $< -o $@

vpath %.ld image demo
build/device/%.ld: %.ld image/layout.h | packages
	mkdir -p $(@D)
	$(CROSS)cpp -P -undef -nostdinc -I. $< -o $@

# All of the loader but its stream. Each boot image is a link of this with a stream of its own.
# The folder's date tells when a source has been removed.
build/device/loader.o: $(call device_objects,loader/*.S loader/*.cpp loader/*/*.cpp) \
                       build/device/sdk/LzmaDec.o loader/.
	$(CROSS)ld --relocatable $(filter %.o,$^) -o $@

CONSOLE := $(addprefix loader/,uart.cpp console.cpp format_number.cpp print.cpp)

build/demo.bin: build/device/demo.ld $(call device_objects,demo/*.S demo/*.cpp $(CONSOLE))
	$(CROSS)ld --fatal-warnings --gc-sections --script $^ -o build/device/demo.elf
	$(CROSS)objcopy --output-target=binary build/device/demo.elf $@

# ---- For this machine

# Fields that an initialiser leaves out are meant to take their defaults.
HOST_FLAGS := -std=c++20 -O2 -g -I. $(WARNINGS) -Wno-missing-field-initializers

host_objects = $(patsubst %.cpp,build/host/%.o,$(wildcard $1))
HOST := $(call host_objects,host/*.cpp)
BOARD := $(HOST) $(filter-out %/run_image.o,$(call host_objects,board/*.cpp))
TEST_SUPPORT := $(BOARD) $(call host_objects,tests/support/*.cpp)

build/host/%.o: %.cpp Makefile | packages
	mkdir -p $(@D)
	g++ $(HOST_FLAGS) -MD -MP -c $< -o $@

build/make-image: $(call host_objects,image/*.cpp) $(HOST)
	g++ $^ -o $@

build/run-image: build/host/board/run_image.o $(BOARD)
	g++ $^ -lunicorn -o $@

build/tests: $(call host_objects,tests/*.cpp) $(TEST_SUPPORT)
	g++ $^ -lunicorn -lgtest_main -lgtest -o $@

build/bench: $(call host_objects,bench/*.cpp) $(TEST_SUPPORT)
	g++ $^ -lunicorn -lgtest -o $@

# ---- A real kernel, with its device tree behind it

build/linux/vmlinux.bin: tests/linux/build-kernel | packages
	$< /usr/src/linux-source-6.1.tar.xz $@

build/linux/payload: build/linux/vmlinux.bin tests/linux/board.dts
	dtc -o $@.dtb tests/linux/board.dts
	cat $< $@.dtb >$@

# ---- Lint

TIDY_FLAGS := $(HOST_FLAGS)
tidy/loader/% tidy/demo/%: TIDY_FLAGS := --target=mips-linux-gnu -ffreestanding -I. \
                                         $(SDK_FLAGS) $(DEVICE_CXXFLAGS)

# clang-tidy counts the warnings that it hides in system headers, so it speaks only when it fails.
.PHONY: $(TIDY)
$(TIDY): tidy/%: packages
	report=$$(clang-tidy --quiet $* -- $(TIDY_FLAGS) 2>&1) || { echo "$$report"; exit 1; }

-include $(wildcard build/*/*.d build/*/*/*.d build/*/*/*/*.d)
