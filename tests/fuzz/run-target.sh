#!/usr/bin/env bash
# Runs one fuzz target for a bounded time from its seed corpus and
# dictionary. Fails on any finding (a crash, a sanitizer report, a broken
# rule) and on any input slower than 5 seconds; the input is kept in
# <work>/artifacts/.
# Usage: run-target.sh <target> <seed corpus> <dictionary> <work dir> [seconds]
set -euo pipefail
target=$(realpath "$1")
seeds=$(realpath "$2")
dict=$(realpath "$3")
work=$4
seconds=${5:-10}
# Inputs a failed run kept are tried first, so that a run made again
# after a failure (the tests run a failed test once more) does not pass by
# not meeting them.
kept=()
if [ -d "$work/artifacts" ]; then
  rm -rf "$work.kept"
  mv "$work/artifacts" "$work.kept"
  for f in "$work.kept"/*; do [ -f "$f" ] && kept+=("$(realpath "$f")"); done
fi
# New inputs go to a corpus of this run, never into the seed corpus; the
# run's folder is the current one, for the relative paths a target reads.
rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts" "$work/tmp"
work=$(realpath "$work")
cd "$work"
# The target's product root: left here, not in /tmp, when a finding ends it.
export TMPDIR="$work/tmp"
if [ ${#kept[@]} -gt 0 ]; then
  echo "inputs of the failed run before: ${kept[*]}"
  "$target" -timeout=5 -rss_limit_mb=2048 -artifact_prefix="$work/artifacts/" \
    "${kept[@]}" >"$work/log" 2>&1 || {
    tail -n 80 "$work/log"
    cp "${kept[@]}" "$work/artifacts/"
    echo "fuzz target $(basename "$target") still fails on them"
    exit 1
  }
fi
status=0
"$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
  -dict="$dict" -artifact_prefix="$work/artifacts/" -print_final_stats=1 \
  "$work/corpus" "$seeds" >"$work/log" 2>&1 || status=$?
tail -n 80 "$work/log"
if [ "$status" -ne 0 ]; then
  echo "fuzz target $(basename "$target") failed ($status); inputs kept:"
  ls -l "$work/artifacts"
fi
exit "$status"
