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
sock="morvel-e2e-$$"
tm() { tmux -L "$sock" -f /dev/null "$@"; }
cleanup() { tm kill-server >/dev/null 2>&1 || true; rm -rf "$home"; }
trap cleanup EXIT

fail() { echo "FAIL: $*"; echo "--- screen ---"; tm capture-pane -p -t e2e 2>/dev/null || true; exit 1; }

# Waits until the screen shows the text (fixed string), at most $2 seconds.
wait_for() {
  local text=$1 limit=${2:-10} end=$((SECONDS + ${2:-10}))
  while ((SECONDS < end)); do
    tm capture-pane -p -t e2e 2>/dev/null | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  fail "no \"$text\" on the screen within ${limit}s"
}
# Waits until the screen no longer shows the text.
wait_gone() {
  local end=$((SECONDS + ${2:-10}))
  while ((SECONDS < end)); do
    tm capture-pane -p -t e2e 2>/dev/null | grep -qF -- "$1" || return 0
    sleep 0.05
  done
  fail "\"$1\" still on the screen"
}
# Opens a menu (Alt and its letter), waits for an item, picks it by its letter.
menu() {
  keys "M-$1"
  wait_for "$2"
  keys "$3"
}
shows() { tm capture-pane -p -t e2e | grep -qF -- "$1"; }
keys() { tm send-keys -t e2e "$@"; }
text() { tm send-keys -t e2e -l "$1"; }

# Runs the editor in a fresh session; the shell then reports its exit code.
# Starts a fresh session e2e of the given size running the command. A tmux
# server that is just starting can drop its first client on a loaded machine
# ("server exited unexpectedly"), so the start is tried again a few times.
new_session() {
  local cols=$1 rows=$2 cmd=$3 try
  for try in 1 2 3 4 5; do
    tm kill-session -t e2e >/dev/null 2>&1 || true
    tm new-session -d -s e2e -x "$cols" -y "$rows" "$cmd" && return 0
    sleep 0.2
  done
  fail "tmux would not start a session"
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
rows=$(tm capture-pane -p -t e2e)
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

# 4. Help: no help file beside the program, so a box names "MORVEL.hlp".
menu h "Procedures" p
wait_for "MORVEL.hlp"
keys Enter
wait_gone "MORVEL.hlp"

# 5. An unsaved change, then a close request from another program: Yes/No only.
add_dest HOSTC 400000000003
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
[ "$(tm capture-pane -p -t e2e | grep -v MORVEL-EXIT | grep -c .)" = 1 ] || fail "not one line on a small terminal"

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
