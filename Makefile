# The front door. On a fresh Debian 12 machine:
#   make run    builds ferro-club and starts it against the local devserver
#   make test   installs what is missing, builds everything and runs every test
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps test-peers configure build run test bench clean

all: build

deps:
	bash scripts/install-deps

test-peers:
	bash scripts/install-deps --test-peers

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	bash scripts/run-demo $(BUILD)

test: test-peers build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	bash scripts/run-bench $(BUILD)

clean:
	rm -rf $(BUILD)
