#!/usr/bin/env bash
# The layer check itself: a clean tree passes, and each kind of breach, put into an otherwise
# clean tree, fails the check with a line naming the file.
#
#   tests/layers/check_layers_test.sh scripts/check-layers.sh
set -uo pipefail
check="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

clean_tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"/{engine/assets,game/shop,game/toolkit,platform/core,platform/headless,platform/sdl}
  cat >"$work/tree/engine/assets/store.cpp" <<'SRC'
#include "engine/assets/store.h"
#include <string>
// Files are read through the AssetSource; no fopen() or std::ifstream here.
void Store::remove(int id) { items_.erase(std::remove(items_.begin(), items_.end(), id)); }
SRC
  printf '#include "engine/assets/store.h"\n#include "game/toolkit/hint.h"\n' >"$work/tree/game/shop/shop.cpp"
  printf '#include "game/toolkit/hint.h"\n' >"$work/tree/game/toolkit/hint.cpp"
  printf '#include <stb_image.h>\n#include "engine/assets/store.h"\n' >"$work/tree/platform/core/decoder.cpp"
  printf '#include "platform/core/host_core.h"\n' >"$work/tree/platform/headless/runner.cpp"
  printf '#include <SDL.h>\n' >"$work/tree/platform/sdl/window.cpp"
}

expect() {
  local want="$1" file="$2" line="$3"
  clean_tree
  if [ -n "$file" ]; then printf '%s\n' "$line" >>"$work/tree/$file"; fi
  local out code
  out=$(bash "$check" "$work/tree" 2>&1)
  code=$?
  if [ "$want" = pass ] && [ $code -ne 0 ]; then
    echo "FAIL: the clean tree did not pass: $out"
    failures=$((failures + 1))
  elif [ "$want" = fail ] && { [ $code -eq 0 ] || ! grep -q "^$file:" <<<"$out"; }; then
    echo "FAIL: '$line' in $file was not caught: $out"
    failures=$((failures + 1))
  fi
}

expect pass "" ""
expect fail engine/assets/store.cpp '#include <SDL.h>'
expect fail engine/assets/store.cpp '#include <GLES2/gl2.h>'
expect fail engine/assets/store.cpp '#include <cairo.h>'
expect fail engine/assets/store.cpp '#include "platform/sdl/sdl_view.h"'
expect fail engine/assets/store.cpp '#include "game/app/game_state.h"'
expect fail engine/assets/store.cpp '#include <fstream>'
expect fail engine/assets/store.cpp 'FILE* f = std::fopen(path.c_str(), "rb");'
expect fail engine/assets/store.cpp 'std::ifstream in(path);'
expect fail engine/assets/store.cpp 'if (::stat(path.c_str(), &st) != 0) return;'
expect fail engine/assets/store.cpp 'int fd = ::open(path.c_str(), O_RDONLY);'
expect fail engine/assets/store.cpp '  rename(tmp.c_str(), path.c_str());'
expect fail engine/assets/store.cpp 'namespace fs = std::filesystem;'
expect fail game/shop/shop.cpp '#include "platform/headless/harness.h"'
expect fail game/shop/shop.cpp '#include <SDL_mixer.h>'
expect fail game/toolkit/hint.cpp '#include "game/shop/shop.h"'
expect fail platform/core/decoder.cpp '#include <SDL.h>'
expect fail platform/core/decoder.cpp '#include <thread>'
expect fail platform/headless/runner.cpp '#include <SDL.h>'
expect fail platform/headless/runner.cpp '#include "platform/sdl/sdl_image_loader.h"'
expect fail platform/sdl/window.cpp '#include <SDL_image.h>'

if [ $failures -gt 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "the layer check catches every breach tried"
