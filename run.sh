#!/usr/bin/env bash
# Installs what is needed, builds (showing its progress), and starts the main
# program, the destination list editor MORVEL.EXE, with the arguments given.
# KOLV_SANITIZE=1 ./run.sh builds and starts the sanitizer build instead.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/builddir.sh
./build.sh --progress
exe=$(kolv_build_dir)/bin/MORVEL.EXE
if [ ! -x "$exe" ]; then
  echo "The build did not make $exe." >&2
  exit 1
fi
exec "$exe" "$@"
