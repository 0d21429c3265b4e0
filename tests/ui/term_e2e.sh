#!/usr/bin/env bash
# End to end on a real terminal: runs the demo program in a private tmux
# server and checks what the screen shows, the keys, Ctrl+C and an outside
# SIGINT as the system close, and that the terminal is back in its normal
# state after a normal end, exit(), a close and SIGTERM.
set -euo pipefail
demo=$1
home=$(mktemp -d)
. "$(dirname "$0")/../common/tmux.sh" ui-e2e
trap 'tmux_cleanup; rm -rf "$home"' EXIT
# Starts the demo in a fresh server; after it ends the pane reports its
# exit code and whether echo and canonical input are back on.
start() {
  new_server
  new_session 80 24 \
    "env KOLVMAN_HOME='$home' KOLVMAN_RUNDIR='$home/run' '$demo'; echo EXIT:\$?; stty -a | tr ' ' '\n' | grep -xE 'echo|icanon' | sort | tr '\n' ' '; echo TTY; sleep 30"
  wait_for "Terminal Demo"
  wait_for "row 12"
}
restored() { wait_for "EXIT:$1"; wait_for "echo icanon TTY"; }

start
screen | sed -n 2p | grep -qx " File" || fail "menu bar"
shows "  Name                Value" || fail "header"
keys Down Down Enter
wait_for "Picked"
wait_for "row 1 "
keys Enter
keys M-f
wait_for "Alt+X"
screen | tail -1 | grep -qF "Leave through exit()" || fail "status text"
keys Escape
sleep 0.2
keys M-x
wait_for "(?) Leave the demo?"
keys n
sleep 0.3
keys M-x
wait_for "(?) Leave the demo?"
keys y
restored 0

start
keys M-q
restored 3

demo_pid() { pgrep -P "$(tm list-panes -t e2e -F '#{pane_pid}')" -f "$demo" | head -1; }

# Ctrl+C and SIGINT ask the close question; the demo goes on after No.
start
keys C-c
wait_for "(?) Close the demo?"
keys n
sleep 0.3
shows "Close the demo?" && fail "question still shown after No"
pid=$(demo_pid)
[ -n "$pid" ] || fail "demo ended on Ctrl+C"
kill -INT "$pid"
wait_for "(?) Close the demo?"
keys y
restored 2

start
pid=$(demo_pid)
[ -n "$pid" ] || fail "no demo process"
kill -TERM "$pid"
restored 143
[ -z "$(ls -A "$home/run" 2>/dev/null)" ] || fail "runtime entries left behind"
echo PASS
