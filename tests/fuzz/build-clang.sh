#!/usr/bin/env bash
# Configures and builds the clang build of the fuzz targets (libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) in a folder of its own.
# Usage: build-clang.sh <source dir> <build dir>
set -euo pipefail
src=$1
dir=$2
jobs=${KOLV_FUZZ_JOBS:-8}
# Coverage for libFuzzer in every library the targets call.
flags="-fsanitize=fuzzer-no-link"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$src" -B "$dir" -DKOLV_FUZZ=ON -DKOLV_SANITIZE=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
fi
start=$SECONDS
cmake --build "$dir" --target fuzz_targets -j "$jobs"
echo "fuzz targets built in $((SECONDS - start)) s"
