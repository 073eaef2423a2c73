# Critter Boutique: the two commands anyone needs are `make run` and `make test`.
.PHONY: all deps build run test soak bench web clean

all: build

deps:
	@bash scripts/setup-deps.sh

# The game and its content pack only: the benchmarks are make bench's.
build: deps
	cmake --preset release
	cmake --build --preset release --target critter-boutique

run: build
	./build/release/critter-boutique $(ARGS)

# The browser build is made before the tests run (its ctest fixture then finds it up to date), so
# that its compiling does not crowd the timing-sensitive tests.
test: deps
	cmake --preset dev
	cmake --build --preset dev
	cmake --preset web
	cmake --build --preset web
	ctest --preset dev

# The browser build into build/web/ (emscripten, offline), on the dev preset's web pack (its
# content pack split, palette PNGs, the music at a phone's bitrate: content/web_pack).
web: deps
	cmake --preset dev
	cmake --build --preset dev --target web_pack
	cmake --preset web
	cmake --build --preset web

# The long monkey, soak and damaged-pack runs (minutes), on the dev preset's sanitizers, and the
# browser test with 100 autoplayed customers under its memory watch.
soak: deps
	cmake --preset dev
	cmake --build --preset dev
	CB_SOAK=1 ./build/dev/tests/game_tests --gtest_filter='Monkey.*:CustomerSoak.*'
	CB_SOAK=1 ./build/dev/tests/e2e_tests --gtest_filter='Cases/DamagedPack.*:GoldenTrace.*'
	cmake --preset web
	cmake --build --preset web
	CB_SOAK=1 python3 tests/web/browser_test.py build/web build/dev/critter-boutique build/dev/assets

bench: deps
	cmake --preset release -DCB_BENCH=ON
	cmake --build --preset release
	./build/release/bench/benchmarks

clean:
	rm -rf build
