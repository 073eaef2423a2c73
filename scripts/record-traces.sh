#!/usr/bin/env bash
# The golden traces: what the autoplay does, frame by frame, for seeds 1 to 5 and 7 (24 customers
# each, on a fresh settings folder). `make test` compares the game against the seed-7 one byte for
# byte, `make soak` against all six.
#
#   scripts/record-traces.sh           # compares the dev build against tests/fixtures/traces/
#   scripts/record-traces.sh --record  # records them anew from the dev build
#
# Record them anew only in a commit that changes what the autoplay does on purpose, and say why in
# its message; a change that is not meant to alter the game leaves them as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/dev/critter-boutique
traces=tests/fixtures/traces
seeds=(1 2 3 4 5 7)
[[ -x $game ]] || { echo "no $game: build the dev preset first (make test)" >&2; exit 2; }
record=0
[[ ${1:-} == --record ]] && record=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for s in "${seeds[@]}"; do
  mkdir -p "$work/data$s"
  "$game" --assets build/dev/assets --data-dir "$work/data$s" --headless --autoplay 24 \
    --seed "$s" --trace "$work/seed$s.jsonl" >"$work/out$s.txt" 2>&1 &
done
wait
status=0
for s in "${seeds[@]}"; do
  grep -q 'missing_assets=0$' "$work/out$s.txt" || { echo "seed $s: assets missing" >&2; status=1; }
  if ((record)); then
    cp "$work/seed$s.jsonl" "$traces/seed$s.jsonl"
    echo "seed $s: recorded ($(wc -l <"$traces/seed$s.jsonl") lines)"
  elif cmp -s "$work/seed$s.jsonl" "$traces/seed$s.jsonl"; then
    echo "seed $s: same"
  else
    echo "seed $s: differs"
    diff "$traces/seed$s.jsonl" "$work/seed$s.jsonl" | head -5
    status=1
  fi
done
exit $status
