#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test (KOLV_SANITIZE=1: the
# sanitizer build). The end-to-end tests that drive the real programs in tmux
# (ctest label "e2e") can be slowed down by a loaded machine: those that fail
# run once more, and the output says which needed it. Any other failure
# counts at once.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/builddir.sh
./build.sh
dir=$(kolv_build_dir)
failed_log=$dir/Testing/Temporary/LastTestsFailed.log
jobs=$(nproc)

# The names in the failed-tests log of the last run ("<n>:<name>" lines).
failed_tests() { [ -f "$failed_log" ] && sed 's/^[0-9]*://' "$failed_log" || true; }

rm -f "$failed_log"
if ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300; then
  exit 0
fi
mapfile -t failed < <(failed_tests)
mapfile -t e2e < <(ctest --test-dir "$dir" -N -L '^e2e$' | sed -n 's/^ *Test *#[0-9]*: //p')

retry=() other=()
for t in "${failed[@]}"; do
  if printf '%s\n' "${e2e[@]}" | grep -qxF -- "$t"; then retry+=("$t"); else other+=("$t"); fi
done

status=0
if [ ${#failed[@]} -eq 0 ]; then
  echo "ctest failed without naming a failed test."
  exit 1
fi
if [ ${#other[@]} -gt 0 ]; then
  status=1
  echo "Failed: ${other[*]}"
fi
if [ ${#retry[@]} -gt 0 ]; then
  echo "Running again the end-to-end tests that failed: ${retry[*]}"
  # Exact names as one anchored pattern, regex characters escaped.
  pattern=$(printf '%s\n' "${retry[@]}" | sed 's/[][\.*^$+?(){}|/]/\\&/g' | paste -sd '|')
  rm -f "$failed_log"
  ctest --test-dir "$dir" --output-on-failure --timeout 300 -R "^($pattern)\$" || true
  mapfile -t again < <(failed_tests)
  for t in "${retry[@]}"; do
    if printf '%s\n' "${again[@]}" | grep -qxF -- "$t"; then
      echo "$t: failed twice"
      status=1
    else
      echo "$t: needed a second run (passed on it)"
    fi
  done
fi
exit $status
