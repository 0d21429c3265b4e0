#!/usr/bin/env bash
# End-to-end test of a whole standalone installation in a private tmux
# server: INSTALL.EXE from a distribution made by make-distribution.sh on
# drive A:, the main installer's wizard to its end, the expanded copy
# removed; then the installed MORVEL.EXE keeps its stores under the
# destination that KOLVMAN.INI names.
# Usage: install_e2e.sh <build dir> <make-distribution.sh>
build=$1 mkdist=$2
. "$(dirname "$0")/e2e_common.sh"

run_install
wait_for "Tarn/Manager Installation"
wait_for "Continue"
keys Enter  # Continue on the main form
wait_for "Install To:"
text 'C:\PRODUCT'  # replaces the default, selected as the dialog opens
keys Enter
wait_for "Network Stacks"
keys Enter  # IP/SNMP is ticked
wait_for "Create a Program Group" 60
keys Enter
wait_for "Installation Sucessful!" 30
keys Enter
wait_for "INSTALL-EXIT:0" 15

dest=$home/drive_c/PRODUCT
[ -f "$dest/BIN/MORVEL.EXE" ] || fail "MORVEL.EXE was not installed"
[ -x "$dest/BIN/MORVEL.EXE" ] || fail "MORVEL.EXE lost its run bit"
for l in WINPLAT.SO WINUI.SO MORVELL.SO PELLAML.SO; do
  [ -f "$dest/BIN/$l" ] || fail "$l was not installed"
done
[ -f "$dest/BIN/MORVEL.hlp" ] || fail "MORVEL.hlp was not installed"
[ -e "$win/OSTREL.EXE" ] && fail "the expanded main installer was left behind"
left=$(ls "$win" | grep -Ev '\.INI$|\.INI\.lck$|^SYSTEM$' || true)
[ -z "$left" ] || fail "left in the Windows directory: $left"
ini=$(tr -d '\r' <"$win/KOLVMAN.INI")
grep -qxF 'TarnManDir=C:\PRODUCT\' <<<"$ini" || fail "KOLVMAN.INI: $ini"
log=$(find "$home/drive_c" -maxdepth 1 -iname QVINST.LOG | head -1)
[ -n "$log" ] && tr -d '\r' <"$log" | grep -qxF "Installation Sucessful!" || fail "install log"

# The installed editor runs from BIN and uses the destination's stores.
new_session e2e \
  "env KOLVMAN_HOME='$home' KOLVMAN_RUNDIR='$home/run' '$dest/BIN/MORVEL.EXE'; echo MORVEL-EXIT:\$?; sleep 60"
wait_for "Destination Name    Type"
keys M-x
wait_for "MORVEL-EXIT:0"
[ -f "$dest/LOGS/morvel.log" ] || fail "morvel.log not in the destination's LOGS: $(find "$home" -iname morvel.log)"
[ -f "$dest/WORK/TARNMAN.DB" ] || fail "no store in the destination's WORK: $(find "$home" -iname TARNMAN.DB)"
[ -d "$home/drive_c/TARNMAN" ] && fail "the default product directory was used"

echo "PASS"
