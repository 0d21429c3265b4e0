#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./build.sh
dir=build; [ "${KOLV_SANITIZE:-0}" = 1 ] && dir=build-san
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --timeout 300 --repeat until-pass:2
