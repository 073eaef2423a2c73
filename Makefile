# Critter Boutique: the two commands anyone needs are `make run` and `make test`.
.PHONY: all deps build run test soak bench clean

all: build

deps:
	@bash scripts/setup-deps.sh

build: deps
	cmake --preset release
	cmake --build --preset release

run: build
	./build/release/critter-boutique $(ARGS)

test: deps
	cmake --preset dev
	cmake --build --preset dev
	ctest --preset dev

# The long monkey, soak and damaged-pack runs (minutes), on the dev preset's sanitizers.
soak: deps
	cmake --preset dev
	cmake --build --preset dev
	CB_SOAK=1 ./build/dev/tests/game_tests --gtest_filter='Monkey.*:CustomerSoak.*'
	CB_SOAK=1 ./build/dev/tests/e2e_tests --gtest_filter='Cases/DamagedPack.*'

bench: deps
	cmake --preset release -DCB_BENCH=ON
	cmake --build --preset release
	./build/release/bench/benchmarks

clean:
	rm -rf build
