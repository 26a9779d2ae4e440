#!/bin/sh
# Runs every reader's fuzzer for FUZZ_SECONDS (default 180) each, all at once,
# from seeds made by the game's and the editor's own savers. What a fuzzer
# finds is left in <build>/finds/<reader>/; copy an input that shows a fault
# into tests/fuzz/regressions/<reader>/ once it is mended, so that every test
# run replays it.
# Usage: tools/run_fuzzers.sh <fuzz build folder> [seconds]
set -eu
build=$(cd "$1" && pwd)
seconds=${2:-180}
bin=$build/tests/fuzz
work=$build/fuzz_run
rm -rf "$work/seeds"
mkdir -p "$work/seeds" "$work/corpus" "$build/finds"
"$bin/fuzz_seeds" "$work/seeds" >/dev/null 2>&1
"$bin/fuzz_editor_seeds" "$work/seeds/editor_user_map" >/dev/null 2>&1
# The game reads the maps the editor writes.
cp "$work/seeds/editor_user_map/"* "$work/seeds/user_map/"

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
pids=""
for reader in options bookmark demo user_map level_maps editor_user_map; do
  mkdir -p "$work/corpus/$reader" "$build/finds/$reader"
  (
    cd "$build/finds/$reader"
    "$bin/fuzz_$reader" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=3072 -print_final_stats=1 \
      -artifact_prefix="$build/finds/$reader/" "$work/corpus/$reader" "$work/seeds/$reader" \
      > "$work/$reader.log" 2>&1 || echo "fuzz_$reader stopped on a find: see $work/$reader.log" >> "$work/$reader.log"
  ) &
  pids="$pids $!"
done
for p in $pids; do wait "$p"; done

status=0
for reader in options bookmark demo user_map level_maps editor_user_map; do
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$reader.log" | tail -1)
  finds=$(find "$build/finds/$reader" -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'leak-*' \) | wc -l)
  printf '%-16s %10s inputs  %s finds\n' "$reader" "${runs:-?}" "$finds"
  [ "$finds" -eq 0 ] || status=1
done
exit $status
