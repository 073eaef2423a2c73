#!/usr/bin/env bash
# The fence between the layers, checked on the sources (and, given a build folder, on what the
# test binaries link):
#   engine/            includes no SDL, GL, EGL, cairo, stb, emscripten, platform/ or game/
#                      header, and makes no file call of its own (it reads through AssetSource
#                      and Storage)
#   game/              includes no SDL, GL, EGL, cairo, emscripten or platform/ header
#   platform/core      includes no SDL, GL, emscripten or thread header (every driver, the
#                      browser's too, takes it as it is)
#   platform/headless  includes no SDL or GL header
#   nothing            includes SDL_image or SDL_ttf (pictures and fonts are platform/core's)
#   engine/, game/     have no circle of folders: inside each, the folders include one another one
#                      way only (engine/core and game/core at the bottom, engine/ui and game/app
#                      at the top)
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
machine="(SDL[^/]*\.h|SDL2/|GL/|GLES2?/|EGL/|KHR/|cairo|stb_|emscripten)"

scan engine "${inc}${machine}" "engine/ includes a machine header"
scan engine "${inc}(platform|game)/" "engine/ includes a header of a layer above it"
scan engine "${inc}(fstream|filesystem|dirent\.h|fcntl\.h|unistd\.h|sys/stat\.h|sys/types\.h)[>\"]" \
  "engine/ includes a file-system header"
scan engine "(\bfopen|\bfreopen|\bopendir|std::(i|o)?fstream|std::filesystem|::open[[:space:]]*\(|(^|[^_[:alnum:].>])(stat|lstat|fstat|rename|unlink|mkdir|rmdir)[[:space:]]*\()" \
  "engine/ makes a file call"
scan game "${inc}(${machine}|platform/)" "game/ includes a platform header"
scan platform/core "${inc}(SDL[^/]*\.h|SDL2/|GL/|GLES2?/|EGL/|emscripten|thread|mutex|condition_variable|future|pthread\.h)[>\"]?" \
  "platform/core includes a window, GL, browser or thread header"
scan platform/headless "${inc}(SDL[^/]*\.h|SDL2/|GL/|GLES2?/|EGL/|platform/(sdl|gles2)/)" \
  "platform/headless includes SDL, GL or the window's code"
for folder in engine game platform apps tests bench content; do
  scan "$folder" "${inc}(SDL2/)?SDL_(image|ttf)\.h" "SDL_image and SDL_ttf are gone"
done

# Circles of folders inside a layer: an edge per include of another folder of the same layer;
# tsort names the folders of a loop, and every include between two of them is a breach.
for layer in engine game; do
  [ -d "$root/$layer" ] || continue
  edges=""
  while IFS= read -r -d '' file; do
    rel="${file#"$root/$layer/"}"
    from="${rel%%/*}"
    [ "$from" = "$rel" ] && continue
    while IFS= read -r hit; do
      [ -n "$hit" ] || continue
      to=$(sed -E "s:.*\"$layer/([^/\"]+)/.*:\1:" <<<"$hit")
      [ "$to" != "$from" ] && edges+="$from $to ${file#"$root"/}:${hit%%:*}"$'\n'
    done < <(sed -e 's://.*$::' "$file" | grep -nE "${inc}\"?$layer/[^/\"]+/" || true)
  done < <(find "$root/$layer" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
  loop=$(cut -d' ' -f1,2 <<<"$edges" | grep . | tsort 2>&1 >/dev/null | sed -n 's/^tsort: \([^ :]*\)$/\1/p' | sort -u)
  if [ -n "$loop" ]; then
    while IFS=' ' read -r from to where; do
      [ -n "$from" ] || continue
      if grep -qx "$from" <<<"$loop" && grep -qx "$to" <<<"$loop"; then
        echo "$where: $layer/ folders in a circle ($(tr '\n' ' ' <<<"$loop" | sed 's/ $//')): $from includes $to"
        breaches=$((breaches + 1))
      fi
    done <<<"$edges"
  fi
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
