# Drives the whole project: dependencies, the native host build (tools and
# the game archive), the cross build (the Windows deliverables), the native
# sanitizer and fuzz build of the portable code, and the tests.
BUILD   ?= build
JOBS    ?= $(shell nproc)
HOST    := $(BUILD)/host
CROSS   := $(BUILD)/cross
SANITIZE := $(BUILD)/sanitize
# Seconds each fuzzer runs in make fuzz; make test gives each 15.
FUZZ_SECONDS ?= 300

.PHONY: all deps host cross sanitize test fuzz play clean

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
# UndefinedBehaviorSanitizer and libFuzzer.
sanitize: deps
	cmake -S tests/sanitize -B $(SANITIZE) -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(SANITIZE) -j $(JOBS)

test: cross sanitize
	ctest --test-dir $(HOST) --output-on-failure -j $(JOBS)
	ctest --test-dir $(SANITIZE) --output-on-failure -j $(JOBS)
	tests/sanitize/fuzz.sh $(SANITIZE) 15
	ctest --test-dir $(CROSS) --output-on-failure -j $(JOBS)

fuzz: sanitize
	tests/sanitize/fuzz.sh $(SANITIZE) $(FUZZ_SECONDS)

play: cross
	cd $(CROSS)/bin && $(CURDIR)/scripts/wine-run --state $(CURDIR)/$(CROSS)/wine tondeo.exe

clean:
	rm -rf $(BUILD)
