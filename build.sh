#!/usr/bin/env bash
# Installs what the project needs and builds it into build/ (build-san/ with
# KOLV_SANITIZE=1). Used by run.sh, test.sh and CI.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
dir=build; flags=()
if [ "${KOLV_SANITIZE:-0}" = 1 ]; then dir=build-san; flags+=(-DKOLV_SANITIZE=ON); fi
[ "${KOLV_WERROR:-0}" = 1 ] && flags+=(-DKOLV_WERROR=ON)
cmake -S . -B "$dir" "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)"
