# Each target sets up all it needs on a fresh machine: the Debian packages, the build folder and
# the build itself.
MAKEFLAGS += --no-print-directory
BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 30

# Any report of the sanitizers fails the test that caused it.
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan-suppressions.txt

.PHONY: all deps configure build test unit fuzz sanitize run bench package install clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUEMBLY_WERROR=ON > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Everything CI runs: the tests, both fuzzers for a bounded time, then the tests once more built
# with AddressSanitizer and UndefinedBehaviorSanitizer.
test: unit fuzz sanitize

unit: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(BUILD)-fuzz -DCMAKE_BUILD_TYPE=Debug \
	  "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" -DQUEMBLY_FUZZ=ON > /dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzz_strtoint fuzz_partition
	@bash scripts/run-fuzzer.sh $(BUILD)-fuzz/platform/fuzz_strtoint $(FUZZ_SECONDS) \
	  -dict=$(CURDIR)/platform/StrToInt.dict
	@bash scripts/run-fuzzer.sh $(BUILD)-fuzz/partition/fuzz_partition $(FUZZ_SECONDS)

sanitize: deps
	@cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" \
	  -DQUEMBLY_SANITIZE=ON -DQUEMBLY_WERROR=ON > /dev/null
	@cmake --build $(BUILD)-asan -j $(JOBS)
	@$(SANITIZER_ENV) ctest --test-dir $(BUILD)-asan --output-on-failure -j $(JOBS)

# Opens the window in the current folder; it writes qb.out and qb.in there.
run: build
	@$(BUILD)/app/quembly

# Every figure beside its floor, then a summary of the ratios and targets.
bench: build
	@$(BUILD)/bench/quembly_bench --benchmark_color=false

# The Debian package, in $(BUILD)/.
package: build
	@cd $(BUILD) && cpack

# Installs into PREFIX (default /usr/local).
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(BUILD)-fuzz $(BUILD)-asan
