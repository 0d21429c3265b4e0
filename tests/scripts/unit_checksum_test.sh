#!/usr/bin/env bash
# scripts/unit-checksum.sh against files whose checksum is known: the sample
# unit and a fixture (their own checksum lines), and small cases of the rule
# (an LF line adds 13, a CR before LF is not counted, a byte above 127 counts
# negative, a last line without LF adds no 13, the checksum line is skipped).
set -euo pipefail
src=$1
tool=$src/scripts/unit-checksum.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
check() { # <file> <expected line>
  local got
  got=$("$tool" "$1")
  if [ "$got" != "$2" ]; then
    echo "FAIL: $1: got '$got', want '$2'"
    status=1
  fi
}
for f in "$src/examples/UNIT1.CFG" "$src/tests/IO/fixtures/unit_current.cfg"; do
  check "$f" "$(tail -n 1 "$f" | tr -d '\r')"
done
printf 'abc\n' >"$tmp/lf"            # 97 + 98 + 99 + 13 = 307
check "$tmp/lf" "REM CheckSum: 133"
printf 'abc\r\n' >"$tmp/crlf"
check "$tmp/crlf" "REM CheckSum: 133"
printf 'abc' >"$tmp/nolf"            # no line end, no 13
check "$tmp/nolf" "REM CheckSum: 126"
printf '\351\n' >"$tmp/high"         # -23 + 13 = -10
check "$tmp/high" "REM CheckSum: fffffff6"
printf '\nREM CheckSum: 0\r\n' >"$tmp/skip"
check "$tmp/skip" "REM CheckSum: d"
exit $status
