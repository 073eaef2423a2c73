# Critter Boutique: the two commands anyone needs are `make run` and `make test`.
.PHONY: all deps build run test bench clean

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

bench: deps
	cmake --preset release -DCB_BENCH=ON
	cmake --build --preset release
	./build/release/bench/benchmarks

clean:
	rm -rf build
