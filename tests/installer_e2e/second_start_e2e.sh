#!/usr/bin/env bash
# End-to-end test of a second start of INSTALL.EXE while the first one
# runs, in a private tmux server: the second brings the first forward and
# ends at once with exit code 0; the first goes on, and when its main
# installer is left through "Exit Setup" the expanded copy is removed.
# Usage: second_start_e2e.sh <build dir> <make-distribution.sh>
build=$1 mkdist=$2
. "$(dirname "$0")/e2e_common.sh"

run_install e2e
wait_for "Tarn/Manager Installation"
[ -f "$win/OSTREL.EXE" ] || fail "the main installer was not expanded"

run_install second
wait_for "INSTALL-EXIT:0" 10 second
shows "Loading..." second && fail "the second start opened a window"
shows "Tarn/Manager Installation" || fail "the first installation went away"

keys Escape  # Exit Setup on the main form
wait_for "Installation Not Completed!"
keys Enter
wait_for "INSTALL-EXIT:0"
[ -e "$win/OSTREL.EXE" ] && fail "the expanded main installer was left behind"

echo "PASS"
