#!/usr/bin/env bash
# The fence between the layers, checked on the sources (and, given a build folder, on what the
# test binaries link):
#   engine/            includes no SDL, GL, EGL, cairo, stb, platform/ or game/ header, and makes
#                      no file call of its own (it reads through AssetSource and Storage)
#   game/              includes no SDL, GL, EGL, cairo or platform/ header
#   platform/core      includes no SDL, GL or thread header (a browser build takes it as it is)
#   platform/headless  includes no SDL or GL header
#   nothing            includes SDL_image or SDL_ttf (pictures and fonts are platform/core's)
#   engine_tests, game_tests  link no SDL, GL or cairo library
# Prints one line per breach (file:line: what) and exits 1 when there is any.
#
#   scripts/check-layers.sh [SOURCE_ROOT] [BUILD_DIR]
set -uo pipefail

root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
build="${2:-}"
breaches=0

# Lines of C++ sources under a folder matching a pattern, comments taken out.
scan() {
  local folder="$1" pattern="$2" what="$3"
  [ -d "$root/$folder" ] || return 0
  while IFS= read -r -d '' file; do
    local hits
    hits=$(sed -e 's://.*$::' "$file" | grep -nE "$pattern" || true)
    if [ -n "$hits" ]; then
      while IFS= read -r hit; do
        echo "${file#"$root"/}:${hit%%:*}: $what: ${hit#*:}"
        breaches=$((breaches + 1))
      done <<<"$hits"
    fi
  done < <(find "$root/$folder" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
}

inc='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]'
machine="(SDL[^/]*\.h|SDL2/|GL/|GLES2?/|EGL/|KHR/|cairo|stb_)"

scan engine "${inc}${machine}" "engine/ includes a machine header"
scan engine "${inc}(platform|game)/" "engine/ includes a header of a layer above it"
scan engine "${inc}(fstream|filesystem|dirent\.h|fcntl\.h|unistd\.h|sys/stat\.h|sys/types\.h)[>\"]" \
  "engine/ includes a file-system header"
scan engine "(\bfopen|\bfreopen|\bopendir|std::(i|o)?fstream|std::filesystem|::open[[:space:]]*\(|(^|[^_[:alnum:].>])(stat|lstat|fstat|rename|unlink|mkdir|rmdir)[[:space:]]*\()" \
  "engine/ makes a file call"
scan game "${inc}(${machine}|platform/)" "game/ includes a platform header"
scan platform/core "${inc}(SDL[^/]*\.h|SDL2/|GL/|GLES2?/|EGL/|thread|mutex|condition_variable|future|pthread\.h)[>\"]?" \
  "platform/core includes a window, GL or thread header"
scan platform/headless "${inc}(SDL[^/]*\.h|SDL2/|GL/|GLES2?/|EGL/|platform/(sdl|gles2)/)" \
  "platform/headless includes SDL, GL or the window's code"
for folder in engine game platform apps tests bench content; do
  scan "$folder" "${inc}(SDL2/)?SDL_(image|ttf)\.h" "SDL_image and SDL_ttf are gone"
done

if [ -n "$build" ]; then
  for binary in tests/engine_tests tests/game_tests; do
    if [ -x "$build/$binary" ]; then
      libs=$(ldd "$build/$binary" 2>/dev/null | grep -E 'libSDL|libGL|libEGL|libcairo' || true)
      if [ -n "$libs" ]; then
        while IFS= read -r lib; do
          echo "$binary: links a library of the window: $(echo "$lib" | awk '{print $1}')"
          breaches=$((breaches + 1))
        done <<<"$libs"
      fi
    fi
  done
fi

if [ "$breaches" -gt 0 ]; then
  echo "check-layers: $breaches breach(es) of the layers"
  exit 1
fi
echo "check-layers: the layers hold"
