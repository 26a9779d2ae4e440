# make play: set up, build the game and the editor, generate the game data and
#   play in a window (the tests are left to make test).
# make test: set up, build (plain, sanitized and the fuzzers with clang), run every
#   test and every reader's fuzzer for FUZZ_SMOKE_SECONDS (default 5) in each depth.
# make bench: build and run the frame benchmark: callgrind instructions and wall time
# per frame, each as a multiple of a plain 320 x 200 copy (never part of the tests).
# make fuzz: build the file readers' fuzzers (clang) and run each for
#   FUZZ_SECONDS (default 180) in each depth (the reader alone, and deep), at most
#   FUZZ_JOBS (default JOBS) at once; what they find is left in build/fuzz/finds.
# make arm: cross-build game and editor for 32-bit ARM Linux (a handheld build).
# make arm-test: run the ARM game under qemu-arm against this machine's, frame for frame,
#   and replay every recorded run and the attract demo on both.

BUILD := build
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 180
FUZZ_SMOKE_SECONDS ?= 5
FUZZ_JOBS ?= $(JOBS)
DATA := $(abspath $(BUILD))/data
ARM := $(BUILD)/arm

.PHONY: play test deps configure build build-play build-asan build-fuzz bench fuzz arm arm-test clean

deps:
	@tools/setup_deps.sh

configure: deps
	@cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQX_DATA_DIR=$(DATA) >/dev/null

build: configure
	@cmake --build $(BUILD)/release -j $(JOBS)

# What play needs: the two programs and the data.
build-play: configure
	@cmake --build $(BUILD)/release -j $(JOBS) --target game editor game_data

build-asan: build
	@cmake -S . -B $(BUILD)/asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 -DQX_SANITIZE=ON \
	  -DQX_DATA_DIR=$(DATA) -DQX_GENERATE_DATA=OFF >/dev/null
	@cmake --build $(BUILD)/asan -j $(JOBS)

play: build-play
	@tools/play.sh $(BUILD)

# The fuzzers read the data the plain build generates.
build-fuzz: build
	@cmake -S . -B $(BUILD)/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DQX_FUZZ=ON -DQX_WERROR=OFF -DQX_DATA_DIR=$(DATA) -DQX_GENERATE_DATA=OFF >/dev/null
	@cmake --build $(BUILD)/fuzz -j $(JOBS) --target fuzzers

test: build-asan build-fuzz
	@cd $(BUILD)/release && ctest --output-on-failure -j $(JOBS)
	@echo "== the same tests with AddressSanitizer and UndefinedBehaviorSanitizer =="
	@cd $(BUILD)/asan && ctest --output-on-failure -j $(JOBS)
	@echo "== every reader's fuzzer for $(FUZZ_SMOKE_SECONDS) seconds a depth, from its seeds =="
	@FUZZ_JOBS=$(JOBS) FUZZ_FRESH=1 FUZZ_WORK=$(BUILD)/fuzz/smoke_run FUZZ_FINDS=$(BUILD)/fuzz/smoke_run/finds \
	  tools/run_fuzzers.sh $(BUILD)/fuzz $(FUZZ_SMOKE_SECONDS)

bench: build
	@$(BUILD)/release/tests/benchmarks/bench_story_frame

fuzz: build-fuzz
	@FUZZ_JOBS=$(FUZZ_JOBS) tools/run_fuzzers.sh $(BUILD)/fuzz $(FUZZ_SECONDS)

arm:
	@tools/arm_build.sh $(ARM) $(JOBS)

arm-test: build arm
	@rm -f $(ARM)/summary.txt
	@QX_ARM_BUILD=$(abspath $(ARM)) QX_ARM_SUMMARY=$(abspath $(ARM))/summary.txt \
	  $(BUILD)/release/tests/arm_run/test_arm_run
	@cat $(ARM)/summary.txt

clean:
	rm -rf $(BUILD)
