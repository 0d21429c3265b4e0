#!/usr/bin/env bash
# End to end on a real terminal: runs the demo program in a private tmux
# server and checks what the screen shows, the keys, Ctrl+C and an outside
# SIGINT as the system close, and that the terminal is back in its normal
# state after a normal end, exit(), a close and SIGTERM.
set -euo pipefail
demo=$1
run=0
sock=ui-e2e-$$-0
home=$(mktemp -d)
trap 'tmux -L "$sock" kill-server 2>/dev/null || true; rm -rf "$home"' EXIT
tm() { tmux -L "$sock" "$@"; }
fail() { echo "FAIL: $*"; tm capture-pane -p -t e2e 2>/dev/null || true; exit 1; }
wait_for() {
  for _ in $(seq 1 100); do
    tm capture-pane -p -t e2e 2>/dev/null | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  fail "never shown: $1"
}
# Starts the demo; after it ends the pane reports its exit code and whether
# echo and canonical input are back on.
start() {
  tm kill-server 2>/dev/null || true
  run=$((run + 1))
  sock=ui-e2e-$$-$run
  # A tmux server that is just starting can drop its first client on a
  # loaded machine ("server exited unexpectedly"): try the start again.
  local try
  for try in 1 2 3 4 5; do
    tm new-session -d -s e2e -x 80 -y 24 \
      "env KOLVMAN_HOME='$home' KOLVMAN_RUNDIR='$home/run' '$demo'; echo EXIT:\$?; stty -a | tr ' ' '\n' | grep -xE 'echo|icanon' | sort | tr '\n' ' '; echo TTY; sleep 30" && break
    ((try < 5)) || fail "tmux would not start a session"
    tm kill-server 2>/dev/null || true
    sleep 0.2
  done
  wait_for "Terminal Demo"
  wait_for "row 12"
}
restored() { wait_for "EXIT:$1"; wait_for "echo icanon TTY"; }

start
tm capture-pane -p -t e2e | sed -n 2p | grep -qx " File" || fail "menu bar"
tm capture-pane -p -t e2e | grep -qF "  Name                Value" || fail "header"
tm send-keys -t e2e Down Down Enter
wait_for "Picked"
wait_for "row 1 "
tm send-keys -t e2e Enter
tm send-keys -t e2e M-f
wait_for "Alt+X"
tm capture-pane -p -t e2e | tail -1 | grep -qF "Leave through exit()" || fail "status text"
tm send-keys -t e2e Escape
sleep 0.2
tm send-keys -t e2e M-x
wait_for "(?) Leave the demo?"
tm send-keys -t e2e n
sleep 0.3
tm send-keys -t e2e M-x
wait_for "(?) Leave the demo?"
tm send-keys -t e2e y
restored 0

start
tm send-keys -t e2e M-q
restored 3

demo_pid() { pgrep -P "$(tm list-panes -t e2e -F '#{pane_pid}')" -f "$demo" | head -1; }

# Ctrl+C and SIGINT ask the close question; the demo goes on after No.
start
tm send-keys -t e2e C-c
wait_for "(?) Close the demo?"
tm send-keys -t e2e n
sleep 0.3
tm capture-pane -p -t e2e | grep -qF "Close the demo?" && fail "question still shown after No"
pid=$(demo_pid)
[ -n "$pid" ] || fail "demo ended on Ctrl+C"
kill -INT "$pid"
wait_for "(?) Close the demo?"
tm send-keys -t e2e y
restored 2

start
pid=$(demo_pid)
[ -n "$pid" ] || fail "no demo process"
kill -TERM "$pid"
restored 143
[ -z "$(ls -A "$home/run" 2>/dev/null)" ] || fail "runtime entries left behind"
echo PASS
