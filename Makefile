# The two everyday commands: `make run` builds and opens the game, `make test` builds with
# sanitizers and runs every test. Both install missing Debian packages first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test bench fuzz deps build clean

deps:
	@./scripts/install-deps.sh

build: deps
	@cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DDR_BUILD_TESTS=OFF >/dev/null
	@cmake --build build/release -j $(JOBS)

run: build
	./build/release/app/deckrunner $(ARGS)

test: deps
	@cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DDR_SANITIZE=ON >/dev/null
	@cmake --build build/test -j $(JOBS)
	@cd build/test && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DDR_BUILD_TESTS=OFF -DDR_BUILD_BENCH=ON >/dev/null
	@cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/dr_bench_*; do $$b; done

# Runs every fuzzer for FUZZ_SECONDS (default 60) and reports executions and any crash.
fuzz: deps
	@./scripts/install-deps.sh --fuzz
	@./scripts/fuzz.sh

clean:
	rm -rf build
