#!/usr/bin/env bash
# Prints the checksum line that a unit configuration file of the current kind
# must end with ("REM CheckSum: <hex>"), computed as the library checks it:
# every line but the checksum line adds its characters as signed bytes (at
# most 501 of them) and 13 for its line end; a CR before LF is not counted.
# Use it after editing a unit file by hand, and replace the file's last line.
#   scripts/unit-checksum.sh UNIT1.CFG
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 UNITFILE" >&2; exit 2; }
[ -r "$1" ] || { echo "$0: cannot read $1" >&2; exit 1; }
od -An -v -t d1 -- "$1" | awk '
  # "REM CheckSum:" as byte values: such a line is never summed.
  BEGIN { split("82 69 77 32 67 104 101 99 107 83 117 109 58", mark, " "); sum = 0; n = 0 }
  function endline(haslf,   i, m, skip) {
    if (haslf && n > 0 && b[n] == 13) n--        # text mode drops a CR before LF
    skip = n >= 13
    for (i = 1; i <= 13 && skip; i++) if (b[i] != mark[i]) skip = 0
    if (!skip) {
      m = n < 501 ? n : 501
      for (i = 1; i <= m; i++) sum += b[i]
      if (haslf && n <= 501) sum += 13
    }
    n = 0
  }
  { for (f = 1; f <= NF; f++) { if ($f == 10) endline(1); else b[++n] = $f + 0 } }
  END {
    if (n > 0) endline(0)
    sum %= 4294967296; if (sum < 0) sum += 4294967296
    hex = ""
    do { d = sum % 16; hex = substr("0123456789abcdef", d + 1, 1) hex; sum = (sum - d) / 16 } while (sum > 0)
    print "REM CheckSum: " hex
  }'
