# The front door. On a fresh Debian 12 machine:
#   make run    builds ferro-club and starts it against the local devserver
#   make test   installs what is missing, builds everything and runs every test
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=
# WERROR=ON makes every compiler warning on our own code an error (CI sets it); every configure says which.
WERROR ?= OFF
CMAKE_FLAGS += -DFERRO_WERROR=$(WERROR)
# A developer machine with ccache uses it (a fresh machine has none and builds plainly); paths are taken relative
# to the checkout, so several checkouts share one cache.
CCACHE := $(shell command -v ccache 2>/dev/null)
ifneq ($(CCACHE),)
CMAKE_FLAGS += -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
endif

.PHONY: all deps test-peers configure build run test test-devtools bench tsan asan fuzz format check-format clean

all: build

deps:
	bash scripts/install-deps

test-peers:
	bash scripts/install-deps --test-peers

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only what the demo runs: the client, devserver and the content bundles, not the tests.
RUN_TARGETS := ferro-club devserver content
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target $(RUN_TARGETS)
	bash scripts/run-demo $(BUILD)

# ctest runs every test, and among them the shuffled pass: the client's tests once more in random orders, spread
# over processes (ShuffledPass/N, scripts/shuffled-shard). The brief output names no seed, so the seed is chosen
# here, passed on and printed (again at the end when something failed): `SEED=N make test` runs the same orders.
test: test-peers build
	@seed=$${SEED:-$$(shuf -i 1-99999 -n 1)}; echo "shuffled pass, seed $$seed"; \
	FERRO_SHUFFLE_SEED=$$seed ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) || \
		{ echo "make test failed; the shuffled pass had the seed $$seed (SEED=$$seed make test repeats it)"; exit 1; }
	$(MAKE) test-devtools

# The program built the other way too, with the developer tools (-DFERRO_DEV_TOOLS=ON), in a tree of its own: the
# program and the tests that differ between the two builds. Every other object is the same in both, so with ccache
# the second tree costs little.
DEVTOOLS_BUILD ?= build-devtools
test-devtools: test-peers
	cmake -S . -B $(DEVTOOLS_BUILD) -G Ninja $(CMAKE_FLAGS) -DFERRO_DEV_TOOLS=ON -DFERRO_BENCH=OFF
	cmake --build $(DEVTOOLS_BUILD) -j $(JOBS) --target ferro-club client_tests e2e_tests devserver
	ctest --test-dir $(DEVTOOLS_BUILD) --output-on-failure -j $(JOBS) -R '^DevTools|^TableSimulator'

bench: build
	bash scripts/run-bench $(BUILD)

# Every test again under ThreadSanitizer, in a build of its own.
tsan: test-peers
	cmake -S . -B build-tsan -G Ninja -DFERRO_SANITIZE=thread -DFERRO_BENCH=OFF
	cmake --build build-tsan -j $(JOBS)
	TSAN_OPTIONS="suppressions=$(CURDIR)/tests/tsan.supp" ctest --test-dir build-tsan --output-on-failure -j $(JOBS)

# Every test again under AddressSanitizer and UndefinedBehaviorSanitizer, in a build of its own, the hostile feeds at
# every table among them: a memory fault or undefined behaviour fails the test it comes from (the one report the
# suppressions file names is a library's own). Leaks are not looked for here.
ASAN_BUILD ?= build-asan
asan: test-peers
	cmake -S . -B $(ASAN_BUILD) -G Ninja $(CMAKE_FLAGS) -DFERRO_SANITIZE=address,undefined -DFERRO_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
	UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$(CURDIR)/tests/ubsan.supp" \
		ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# Every fuzz target of tests/fuzz under libFuzzer for FUZZ_SECONDS each (JOBS at a time), in a clang build of its own.
# Not part of `make test` or CI.
FUZZ_SECONDS ?= 60
fuzz:
	bash scripts/install-deps --fuzz
	JOBS=$(JOBS) bash scripts/run-fuzz build-fuzz $(FUZZ_SECONDS)

# The tracked sources against .clang-format: `make check-format` fails on a deviating file, `make format` mends it.
check-format: deps
	bash scripts/check-format
format: deps
	bash scripts/check-format --fix

clean:
	rm -rf $(BUILD) $(DEVTOOLS_BUILD)
