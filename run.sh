#!/usr/bin/env bash
# Installs what is needed, builds, and runs the main program.
set -euo pipefail
cd "$(dirname "$0")"
./build.sh >/dev/null
if [ -x build/bin/MORVEL.EXE ]; then
  exec build/bin/MORVEL.EXE "$@"
fi
echo "Built:"; ls -1 build/bin build/lib
