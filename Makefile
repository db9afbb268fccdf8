# Each target sets up all it needs on a fresh machine: the Debian packages, the build folder and
# the build itself. `make run` needs only what the programs need; the tests' packages come with
# `make unit` and `make test`.
MAKEFLAGS += --no-print-directory
BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 30
CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUEMBLY_WERROR=ON
# The hardening that Debian builds its packages with (dpkg-buildflags), for the tested build and
# the package alike; `make run` needs no dpkg-dev and leaves the flags as they are.
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
HARDENED = "-DCMAKE_CXX_FLAGS=$(shell $(DEB_FLAGS) CXXFLAGS) $(shell $(DEB_FLAGS) CPPFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(shell $(DEB_FLAGS) LDFLAGS)" \
  "-DCMAKE_SHARED_LINKER_FLAGS=$(shell $(DEB_FLAGS) LDFLAGS)" \
  "-DCMAKE_MODULE_LINKER_FLAGS=$(shell $(DEB_FLAGS) LDFLAGS)"

# Any report of the sanitizers fails the test that caused it. LeakSanitizer does not scan
# thread-local storage (use_tls=0): GCC 12's crashes ("Tracer caught signal 11") reading the
# dynamic TLS of a library that Qt's JPEG plugin loads, once the TeX fonts are installed; what a
# system library then keeps only there is listed in the suppressions, which print nothing, so
# that a program's standard error stays its own.
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS=use_tls=0:print_suppressions=0:suppressions=$(CURDIR)/scripts/lsan-suppressions.txt

.PHONY: all deps-run deps-package deps build test unit check-all format-check fuzz sanitize run gen \
  bench branch-coverage \
  package install clean

all: build

deps-run:
	@bash scripts/install-deps.sh run

deps-package:
	@bash scripts/install-deps.sh package

deps:
	@bash scripts/install-deps.sh test

# The programs, the tests, the benchmarks.
build: deps
	@$(CONFIGURE) $(HARDENED) -DBUILD_TESTING=ON > /dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# Everything CI runs: the formatting, every test (the slow ones too), the four fuzzers for a
# bounded time, then every test once more built with AddressSanitizer and UndefinedBehaviorSanitizer.
test: format-check check-all branch-coverage fuzz sanitize

# The quick tests, some seconds: all but those labelled slow.
unit: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -LE slow

check-all: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The sources as the repository's .clang-format lays them out.
format-check: deps
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
	@echo "format: every source file is formatted"

# The generator's branch outcomes that the suggested list reaches, held to those that every board
# under many limits reaches: gcov, in a build of its own beside $(BUILD).
branch-coverage: build
	@bash scripts/branch_coverage.sh $(BUILD) $(BUILD)-coverage

# The fuzzers, each once, as its folder and target; a fuzzer's own dictionary beside it.
FUZZERS = platform/fuzz_strtoint partition/fuzz_partition batch/fuzz_batchlist cli/fuzz_arguments
FUZZ_DICT_fuzz_strtoint = -dict=$(CURDIR)/platform/StrToInt.dict

fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(BUILD)-fuzz -DCMAKE_BUILD_TYPE=Debug \
	  "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" -DQUEMBLY_FUZZ=ON > /dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS) --target $(notdir $(FUZZERS))
	@$(foreach fuzzer,$(FUZZERS),bash scripts/run-fuzzer.sh $(BUILD)-fuzz/$(fuzzer) \
	  $(FUZZ_SECONDS) $(FUZZ_DICT_$(notdir $(fuzzer))) &&) true

sanitize: deps
	@cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" \
	  -DQUEMBLY_SANITIZE=ON -DQUEMBLY_WERROR=ON > /dev/null
	@cmake --build $(BUILD)-asan -j $(JOBS)
	@$(SANITIZER_ENV) ctest --test-dir $(BUILD)-asan --output-on-failure -j $(JOBS)

# Builds the window alone and opens it in the current folder; it writes qb.out and qb.in there.
run: deps-run
	@$(CONFIGURE) -DBUILD_TESTING=OFF > /dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target quembly
	@$(BUILD)/app/quembly

# quembly-gen alone, and no tests.
gen: deps-run
	@$(CONFIGURE) -DBUILD_TESTING=OFF > /dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target quembly-gen
	@echo "$(BUILD)/cli/quembly-gen"

# Every figure beside its floor, then a summary of the ratios and targets: a Release build of its
# own, run from the current folder, where its files on disk go.
# The benchmarks run on four cores, as their targets are set (BENCH_CORES=all: on every core,
# BENCH_CORES=4-7: on others); the window's, whose X server, window and driver are three
# processes at once, on every core.
BENCH_CORES ?= 0-3
BENCH_PIN = $(if $(filter all,$(BENCH_CORES)),,taskset -c $(BENCH_CORES))
bench: deps
	@cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON > /dev/null
	@cmake --build $(BUILD)-bench -j $(JOBS) --target quembly_bench quembly quembly_bare_window
	@$(BENCH_PIN) $(BUILD)-bench/bench/quembly_bench
	@cd $(BUILD)-bench && bash $(CURDIR)/bench/window_bench.sh app/quembly bench/quembly_bare_window

# The Debian package, in $(BUILD)/.
package: deps-package
	@$(CONFIGURE) $(HARDENED) -DBUILD_TESTING=OFF > /dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@cd $(BUILD) && cpack

# Installs into PREFIX (default /usr/local).
PREFIX ?= /usr/local
install: deps-run
	@$(CONFIGURE) -DBUILD_TESTING=OFF > /dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(BUILD)-fuzz $(BUILD)-asan $(BUILD)-bench $(BUILD)-coverage
