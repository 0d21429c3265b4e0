# Shared helpers of the end-to-end tests that run a program in a private
# tmux server and read what its screen shows. Source this file with a name
# for the servers' sockets: `. tests/common/tmux.sh <name>`, and call
# tmux_cleanup from the script's EXIT trap.
#
#   new_session COLS ROWS CMD   a fresh session "e2e" running CMD
#   new_server                  later sessions run in a fresh server
#   keys KEY...  text STRING    tmux key names / a literal string
#   screen  shows TEXT          the screen / whether it shows TEXT
#   wait_for TEXT [SECONDS]     until the screen shows TEXT (default 10 s)
#   wait_gone TEXT [SECONDS]    until it no longer does
#   fail MESSAGE                says why, shows the screen, exits 1
#
# A tmux server that is just starting can drop its first client on a
# loaded machine ("server exited unexpectedly"); new_session then starts
# a fresh server on a socket of its own and tries again.

tmux_base="${1:-e2e}-$$"
tmux_run=0
tmux_socks=()
tmux_sock=""

tm() { tmux -L "$tmux_sock" -f /dev/null "$@"; }

tmux_cleanup() {
  local s
  for s in "${tmux_socks[@]}"; do
    tmux -L "$s" -f /dev/null kill-server >/dev/null 2>&1 || true
  done
}

screen() { tm capture-pane -p -t e2e 2>/dev/null; }
shows() { screen | grep -qF -- "$1"; }
keys() { tm send-keys -t e2e "$@"; }
text() { tm send-keys -t e2e -l "$1"; }

fail() {
  echo "FAIL: $*"
  echo "--- screen ---"
  screen || true
  exit 1
}

wait_for() {
  local limit=${2:-10}
  local end=$((SECONDS + limit))
  while ((SECONDS < end)); do
    shows "$1" && return 0
    sleep 0.05
  done
  fail "no \"$1\" on the screen within ${limit}s"
}

wait_gone() {
  local limit=${2:-10}
  local end=$((SECONDS + limit))
  while ((SECONDS < end)); do
    shows "$1" || return 0
    sleep 0.05
  done
  fail "\"$1\" still on the screen after ${limit}s"
}

new_server() {
  if [ -n "$tmux_sock" ]; then tm kill-server >/dev/null 2>&1 || true; fi
  tmux_run=$((tmux_run + 1))
  tmux_sock=$tmux_base-$tmux_run
  tmux_socks+=("$tmux_sock")
}

new_session() {
  local cols=$1 rows=$2 cmd=$3 try
  [ -n "$tmux_sock" ] || new_server
  for try in 1 2 3 4 5; do
    tm kill-session -t e2e >/dev/null 2>&1 || true
    tm new-session -d -s e2e -x "$cols" -y "$rows" "$cmd" && return 0
    new_server
    sleep 0.2
  done
  fail "tmux would not start a session"
}
