# Shared part of the installation's end-to-end tests: a fresh product root,
# a private tmux server, a distribution made from the build and mapped as
# drive A:, and helpers that wait for what the screen shows.
# Sourced with: <build dir> <make-distribution.sh> set as $build and $mkdist.
set -euo pipefail

home=$(mktemp -d /tmp/install-e2e-XXXXXX)
export KOLVMAN_HOME=$home KOLVMAN_RUNDIR=$home/run
export XDG_DATA_HOME=$home/xdgdata XDG_CONFIG_HOME=$home/xdgconfig
unset DISPLAY
sock="install-e2e-$$"
tm() { tmux -L "$sock" -f /dev/null "$@"; }
cleanup() { tm kill-server >/dev/null 2>&1 || true; rm -rf "$home"; }
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  local s
  for s in e2e second; do
    echo "--- screen $s ---"
    tm capture-pane -p -t "$s" 2>/dev/null || true
  done
  exit 1
}

# Waits until session $3 (default e2e) shows the text, at most $2 seconds.
wait_for() {
  local text=$1 limit=${2:-15} s=${3:-e2e} end=$((SECONDS + ${2:-15}))
  while ((SECONDS < end)); do
    tm capture-pane -p -t "$s" 2>/dev/null | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  fail "no \"$text\" on screen $s within ${limit}s"
}
wait_gone() {
  local end=$((SECONDS + ${2:-15}))
  while ((SECONDS < end)); do
    tm capture-pane -p -t e2e 2>/dev/null | grep -qF -- "$1" || return 0
    sleep 0.05
  done
  fail "\"$1\" still on the screen"
}
shows() { tm capture-pane -p -t "${2:-e2e}" | grep -qF -- "$1"; }
keys() { tm send-keys -t e2e "$@"; }
text() { tm send-keys -t e2e -l "$1"; }

# Starts session $1 of 80 x 24 running the command. A tmux server that is
# just starting can drop its first client on a loaded machine, so the start
# is tried again a few times.
new_session() {
  local name=$1 cmd=$2 try
  for try in 1 2 3 4 5; do
    tm kill-session -t "$name" >/dev/null 2>&1 || true
    tm new-session -d -s "$name" -x 80 -y 24 "$cmd" && return 0
    sleep 0.2
  done
  fail "tmux would not start a session"
}

# The distribution, on drive A:.
dist=$home/dist
"$mkdist" "$build" "$dist" >/dev/null || fail "the distribution could not be made"
echo "A=$dist" >"$home/drives"
win=$home/drive_c/WINDOWS

run_install() {
  new_session "${1:-e2e}" \
    "env KOLVMAN_HOME='$home' KOLVMAN_RUNDIR='$home/run' XDG_DATA_HOME='$XDG_DATA_HOME' XDG_CONFIG_HOME='$XDG_CONFIG_HOME' '$dist/INSTALL.EXE'; echo INSTALL-EXIT:\$?; sleep 60"
}
