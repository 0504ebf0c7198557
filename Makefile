# Drives the whole project: dependencies, the native host build (tools and
# the game archive), the cross build (the Windows deliverables), the native
# sanitizer and fuzz build of the portable code, and the tests.
BUILD   ?= build
JOBS    ?= $(shell nproc)
HOST    := $(BUILD)/host
CROSS   := $(BUILD)/cross
STAGE   := $(BUILD)/stage/tondeo
GFX     := $(HOST)/assets/gfx
# Length of `make soak` in seconds; make test runs a one-minute soak.
SOAK_SECONDS ?= 600
SANITIZE := $(BUILD)/sanitize
SANITIZE_THREAD := $(BUILD)/sanitize-thread
# Rounds of make stress on each display, and how many play at a time.
STRESS_ROUNDS ?= 30
STRESS_WORKERS ?= 3
# Seconds each fuzzer runs in make fuzz; make test gives each 15.
FUZZ_SECONDS ?= 300
# make test checks the code style first; FORMAT_CHECK=0 leaves the check out.
FORMAT_CHECK ?= 1

.PHONY: all deps host cross sanitize test fuzz play clean stage dist soak bench stress format format-check

all: cross

deps:
	@scripts/install-deps.sh

host: deps
	cmake -S tools -B $(HOST) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(HOST) -j $(JOBS)

cross: host
	cmake -S . -B $(CROSS) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-i686.cmake -DQEL_HOST_BUILD=$(CURDIR)/$(HOST)
	cmake --build $(CROSS) -j $(JOBS)

# The portable code built natively by clang with AddressSanitizer,
# UndefinedBehaviorSanitizer and libFuzzer; the thread cases also with
# ThreadSanitizer.
sanitize: deps
	cmake -S tests/sanitize -B $(SANITIZE) -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(SANITIZE) -j $(JOBS)
	cmake -S tests/sanitize -B $(SANITIZE_THREAD) -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQEL_THREAD_SANITIZER=ON
	cmake --build $(SANITIZE_THREAD) -j $(JOBS)

test: $(if $(filter 0,$(FORMAT_CHECK)),,format-check) cross sanitize
	ctest --test-dir $(HOST) --output-on-failure -j $(JOBS)
	ctest --test-dir $(SANITIZE) --output-on-failure -j $(JOBS)
	ctest --test-dir $(SANITIZE_THREAD) --output-on-failure -j $(JOBS)
	tests/sanitize/fuzz.sh $(SANITIZE) 15
	ctest --test-dir $(CROSS) --output-on-failure -j $(JOBS) -LE case

# Every C and C++ source and header in the style of .clang-format: format
# rewrites what differs, format-check names it and fails.
format: deps
	scripts/format-sources

format-check: deps
	scripts/format-sources --check

fuzz: sanitize
	tests/sanitize/fuzz.sh $(SANITIZE) $(FUZZ_SECONDS)

# What a Windows player gets, in one folder; the player's log and save file
# stay in it from one run to the next.
stage: cross
	scripts/stage-release $(CROSS)/bin $(STAGE)

# With a display the game is played there; without one a scripted round
# runs on a virtual display and leaves its screenshots and sound in build/demo.
play: stage
	@if [ -n "$${DISPLAY:-}" ]; then \
	  cd $(STAGE) && $(CURDIR)/scripts/wine-run --state $(CURDIR)/$(CROSS)/wine tondeo.exe; \
	else \
	  echo "make play: no DISPLAY, so a scripted round plays on a virtual display"; \
	  scripts/tondeo-demo --game $(STAGE) --out $(BUILD)/demo --state $(CROSS)/wine --gfx $(GFX); \
	fi

# Figures against peers measured in the same run (tools/bench): the blitter
# against SDL2 and memcpy, the archive's size, start-up and memory against a
# DirectDraw floor program. It prints figures and never fails on a slow machine.
bench: stage
	tools/bench/bench.sh --host $(HOST) --cross $(CROSS) --stage $(STAGE) --out $(BUILD)/bench

# The Windows release as a zip and as a setup program, in build/dist.
dist: cross
	scripts/make-dist $(CROSS)/bin $(BUILD)/dist

soak: cross
	E2E_WINE_STATE=$(CURDIR)/$(CROSS)/tests/e2e/wine \
	  tests/e2e/soak.sh $(SOAK_SECONDS) $(CROSS)/bin $(BUILD)/soak $(GFX)

# Rounds of play again and again (tests/e2e/stress.sh), on a 640 x 480
# display, where the game takes it exclusively and flips, and on the default
# one; reports how many crashed and where, and fails when one did.
stress: cross
	@failed=0; \
	for screen in 640x480x24 1024x768x24; do \
	  tests/e2e/stress.sh $(STRESS_ROUNDS) $$screen $(CROSS)/bin $(BUILD)/stress/$$screen $(GFX) $(STRESS_WORKERS) || failed=1; \
	done; exit $$failed

clean:
	rm -rf $(BUILD)
