# Each target sets up all it needs on a fresh machine: the Debian packages, the build folder and
# the build itself.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test run bench clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUEMBLY_WERROR=ON > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Opens the window in the current folder; it writes qb.out and qb.in there.
run: build
	@$(BUILD)/app/quembly

# Every figure beside its floor, then a summary of the ratios and targets.
bench: build
	@$(BUILD)/bench/quembly_bench --benchmark_color=false

clean:
	rm -rf $(BUILD)
