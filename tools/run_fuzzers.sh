#!/bin/bash
# Runs every reader's fuzzer for FUZZ_SECONDS (default 180) in each depth,
# from seeds made by the game's and the editor's own savers: the reader alone
# (QX_FUZZ_DEPTH=reader, thousands of inputs a second) and deep (the stage
# or session played on what was read). Each keeps a corpus of its own (a
# deep fuzzer would replay everything the fast one adds), in
# <build>/fuzz_run/corpus/<reader>/<depth>. At most FUZZ_JOBS fuzzers
# (default: every core) run at once; FUZZ_FRESH=1 starts from the seeds alone;
# FUZZ_WORK and FUZZ_FINDS name other folders for the seeds, corpora and logs
# and for the finds. What a fuzzer finds is left in <build>/finds/<reader>/,
# named after its depth; copy an input that shows a fault into
# tests/fuzz/regressions/<reader>/ once it is mended, so that every test run
# replays it.
#
# The run fails when a seed maker fails, when a fuzzer cannot run, or when
# anything is found.
# Usage: tools/run_fuzzers.sh <fuzz build folder> [seconds]
set -eu
build=$(cd "$1" && pwd)
seconds=${2:-${FUZZ_SECONDS:-180}}
jobs=${FUZZ_JOBS:-$(nproc)}
bin=$build/tests/fuzz
work=${FUZZ_WORK:-$build/fuzz_run}
finds=${FUZZ_FINDS:-$build/finds}
mkdir -p "$work" "$finds"
work=$(cd "$work" && pwd)
finds=$(cd "$finds" && pwd)
readers="options bookmark demo user_map level_maps editor_user_map"
depths="reader deep"
# The harnesses write every input as a file: into memory where there is a
# tmpfs (FUZZ_TMPDIR names another folder).
if [ -z "${FUZZ_TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then FUZZ_TMPDIR=/dev/shm; fi
if [ -n "${FUZZ_TMPDIR:-}" ]; then export TMPDIR=$FUZZ_TMPDIR; fi

rm -rf "$work/seeds" "$work/logs"
[ "${FUZZ_FRESH:-0}" = 1 ] && rm -rf "$work/corpus"
mkdir -p "$work/seeds" "$work/corpus" "$work/logs"
stamp=$work/logs/started
touch "$stamp"

# A seed maker that fails stops the run with what it said.
make_seeds() {
  local log=$work/logs/$1.log status=0
  "$bin/$1" "$2" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    echo "$1 failed (exit $status):" >&2
    tail -n 30 "$log" >&2
    exit 1
  fi
}
make_seeds fuzz_seeds "$work/seeds"
make_seeds fuzz_editor_seeds "$work/seeds/editor_user_map"
# The game reads the maps the editor writes.
cp "$work/seeds/editor_user_map/"* "$work/seeds/user_map/"
for reader in $readers; do
  if [ -z "$(ls -A "$work/seeds/$reader" 2>/dev/null)" ]; then
    echo "no seeds were made for $reader" >&2
    exit 1
  fi
done

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
running=0
for reader in $readers; do
  mkdir -p "$finds/$reader"
  for depth in $depths; do
    if [ "$running" -ge "$jobs" ]; then
      wait -n || true
      running=$((running - 1))
    fi
    (
      cd "$finds/$reader"
      mkdir -p "$work/corpus/$reader/$depth"
      QX_FUZZ_DEPTH=$depth "$bin/fuzz_$reader" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=3072 \
        -print_final_stats=1 -artifact_prefix="$finds/$reader/$depth-" \
        "$work/corpus/$reader/$depth" "$work/seeds/$reader" >"$work/logs/$reader.$depth.log" 2>&1 ||
        echo "fuzz_$reader ($depth) stopped: see $work/logs/$reader.$depth.log" >>"$work/logs/$reader.$depth.log"
      # The processor time the fuzzer had: the second line of `times`, for
      # the children (run here, not in a pipeline's own process).
      times >"$work/logs/$reader.$depth.cpu"
    ) &
    running=$((running + 1))
  done
done
wait

# The children's "0m12.5s 0m1.5s" (user, system) as whole seconds.
cpu_seconds() {
  awk 'NR == 2 { t = 0; for (i = 1; i <= 2; ++i) { split($i, p, "m"); t += p[1] * 60 + p[2] } printf "%d", t }' "$1"
}

status=0
printf '%-16s %-7s %12s %8s %10s  %s\n' reader depth inputs "cpu s" "per cpu s" finds
for reader in $readers; do
  for depth in $depths; do
    log=$work/logs/$reader.$depth.log
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    cpu=$(cpu_seconds "$work/logs/$reader.$depth.cpu" 2>/dev/null || echo 0)
    rate=?
    if [ -n "$runs" ] && [ "${cpu:-0}" -gt 0 ]; then rate=$((runs / cpu)); fi
    found=$(find "$finds/$reader" -type f -name "$depth-*" -newer "$stamp" | wc -l)
    printf '%-16s %-7s %12s %8s %10s  %s\n' "$reader" "$depth" "${runs:-?}" "${cpu:-?}" "$rate" "$found"
    if [ -z "$runs" ]; then
      echo "  fuzz_$reader ($depth) did not run to its end: see $log" >&2
      status=1
    fi
    if [ "$found" -ne 0 ]; then
      find "$finds/$reader" -type f -name "$depth-*" -newer "$stamp" | sed 's/^/  found: /' >&2
      status=1
    fi
  done
done
exit $status
