#!/usr/bin/env bash
# End-to-end test of MORVEL.EXE in a private tmux server: start, add, save,
# leave, start again, a second start, a close request from another program,
# and the destination store's content after each run.
# Usage: morvel_e2e.sh <MORVEL.EXE> <morvel_closenow> <morvel_destdump>
set -euo pipefail
exe=$1 closenow=$2 destdump=$3

home=$(mktemp -d /tmp/morvel-e2e-XXXXXX)
export KOLVMAN_HOME=$home KOLVMAN_RUNDIR=$home/run
unset DISPLAY
. "$(dirname "$0")/../common/tmux.sh" morvel-e2e
cleanup() { tmux_cleanup; rm -rf "$home"; }
trap cleanup EXIT

# Opens a menu (Alt and its letter), waits for an item, picks it by its letter.
menu() {
  keys "M-$1"
  wait_for "$2"
  keys "$3"
}
start_editor() {
  new_session 80 24 \
    "env KOLVMAN_HOME='$home' KOLVMAN_RUNDIR='$home/run' '$exe'; echo MORVEL-EXIT:\$?; sleep 60"
  wait_for "Destination Name    Type"
}

# Adds a token-ring destination through the add/modify dialog.
add_dest() {
  menu e "Add..." a
  wait_for "Address Type:"
  text "$1"
  keys Tab Tab
  text "$2"
  keys Enter
  wait_gone "Address Type:"
  wait_for "$1"
}

store() { "$destdump"; }

# 1. First start on an empty store: the log is created, the list is empty.
start_editor
shows "Destination List Editor" || fail "no title"
find "$home" -iname morvel.log | grep -q . || fail "morvel.log was not created"

# 2. Add two destinations (shown in name order), save, and leave without a question.
add_dest HOSTB 400000000002
add_dest hosta 400000000001
rows=$(screen)
a=$(grep -n "hosta" <<<"$rows" | head -1 | cut -d: -f1)
b=$(grep -n "HOSTB" <<<"$rows" | head -1 | cut -d: -f1)
((a < b)) || fail "list not in name order"
grep -qE "hosta +TokenRing or BAN +400000000001 +04" <<<"$rows" || fail "list line form"
menu f "Exit" s
wait_gone "Exit"
keys M-x
wait_for "MORVEL-EXIT:0"
shows "Save before closing?" && fail "asked after a save"
[ "$(store)" = $'hosta|0|400000000001|4\nHOSTB|0|400000000002|4' ] || fail "store after save: $(store)"

# 3. Second run: the saved list is loaded; a second start brings it forward and ends.
start_editor
wait_for "HOSTB"
timeout 10 "$exe" </dev/null >/dev/null 2>&1 || fail "second start did not end cleanly"
sleep 0.2
shows "Destination Name    Type" || fail "first editor gone after a second start"

# 4. Help: the help file that ships beside the program, shown as text.
menu h "Procedures" p
wait_for "DESTINATION LIST EDITOR - PROCEDURES"
shows "Cannot find the help file" && fail "no help file beside the program"
keys Escape
wait_gone "DESTINATION LIST EDITOR - PROCEDURES"

# 5. An unsaved change. The close question, asked on a terminal too short
#    for its text, shows all of it once the terminal has grown again.
add_dest HOSTC 400000000003
tm resize-window -t e2e -x 50 -y 7
sleep 0.3
keys M-x
wait_for "The Destinations have been modified."
shows "closing?" && fail "the question was not cut on a short terminal"
tm resize-window -t e2e -x 80 -y 24
wait_for "modified. Save before closing?"
keys Escape  # Cancel: the editor stays, with its changes
wait_gone "Save before closing?"

#    Then a close request from another program: Yes/No only.
"$closenow" "Destination List Editor" || fail "close request found no window"
wait_for "Save before closing?"
shows "Cancel" && fail "close request offers Cancel"
keys Enter  # Yes, the default button
wait_for "MORVEL-EXIT:0"
[ "$(store | cut -d'|' -f1 | tr '\n' ' ')" = "hosta HOSTB HOSTC " ] || fail "store after close request: $(store)"

# 6. A close request when no editor runs finds nothing.
if "$closenow" "Destination List Editor"; then fail "close request found a window"; fi

# 6b. Without a terminal, or on one that is too small, one line says why.
out=$("$exe" </dev/null 2>&1) && fail "started without a terminal"
[ "$(grep -c . <<<"$out")" = 1 ] || fail "not one line without a terminal: $out"
new_session 70 20 \
  "env KOLVMAN_HOME='$home' KOLVMAN_RUNDIR='$home/run' '$exe'; echo MORVEL-EXIT:\$?; sleep 60"
wait_for "MORVEL-EXIT:1"
[ "$(screen | grep -v MORVEL-EXIT | grep -c .)" = 1 ] || fail "not one line on a small terminal"

# 7. A close request without changes ends at once.
start_editor
"$closenow" "Destination List Editor" || fail "close request found no window"
wait_for "MORVEL-EXIT:0"

# 8. Each of the three runs registered with the network manager while its
#    window lived, and the second start, which opened no window, did not.
db=$(find "$home" -iname TARNMAN.DB | head -1)
[ -n "$db" ] || fail "no product store"
notices=$(sqlite3 "$db" "SELECT Call || '|' || ClientKind || '|' || Arg1 || '|' || Arg2 || '|' || (Window <> 0)
                         FROM Notices WHERE Call LIKE 'NMCLIENT%' ORDER BY Id;")
expected=$(printf 'NMCLIENTREGISTER|11|0|0|1\nNMCLIENTEND|11|0|0|0\n%.0s' 1 2 3)
[ "$notices" = "${expected%$'\n'}" ] || fail "network-manager notices: $notices"

echo "PASS"
