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
# New inputs go to a corpus of this run, never into the seed corpus; the
# run's folder is the current one, for the relative paths a target reads.
rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
work=$(realpath "$work")
cd "$work"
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
