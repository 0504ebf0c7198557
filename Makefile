# Drives the whole project: dependencies, the native host build (tools and
# the game archive), the cross build (the Windows deliverables) and the tests.
BUILD   ?= build
JOBS    ?= $(shell nproc)
HOST    := $(BUILD)/host
CROSS   := $(BUILD)/cross

.PHONY: all deps host cross test play clean

all: cross

deps:
	@scripts/install-deps.sh

host: deps
	cmake -S tools -B $(HOST) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(HOST) -j $(JOBS)

cross: host
	cmake -S . -B $(CROSS) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-i686.cmake -DQEL_HOST_BUILD=$(CURDIR)/$(HOST)
	cmake --build $(CROSS) -j $(JOBS)

test: cross
	ctest --test-dir $(HOST) --output-on-failure -j $(JOBS)
	ctest --test-dir $(CROSS) --output-on-failure -j $(JOBS)

play: cross
	cd $(CROSS)/bin && $(CURDIR)/scripts/wine-run --state $(CURDIR)/$(CROSS)/wine tondeo.exe

clean:
	rm -rf $(BUILD)
