#!/usr/bin/env bash
# Installs what the project needs and builds it. Used by run.sh, test.sh and CI.
#   KOLV_SANITIZE=1   build with AddressSanitizer and UndefinedBehaviorSanitizer
#                     (into build-san/)
#   KOLV_WERROR=1     warnings are errors (KOLV_WERROR=0 turns that off again);
#                     unset, the build directory keeps its setting
#   KOLV_BUILD_DIR=d  build into d
#   --progress        show one line of progress instead of the compiler's
#                     output, then how long the build took; the whole output
#                     goes to <build dir>/build.log
set -euo pipefail
cd "$(dirname "$0")"
. scripts/builddir.sh
progress=0
[ "${1:-}" = --progress ] && progress=1

./scripts/install-deps.sh
dir=$(kolv_build_dir)
flags=()
if [ "${KOLV_SANITIZE:-0}" = 1 ]; then flags+=(-DKOLV_SANITIZE=ON); else flags+=(-DKOLV_SANITIZE=OFF); fi
case "${KOLV_WERROR:-}" in
1) flags+=(-DKOLV_WERROR=ON) ;;
0) flags+=(-DKOLV_WERROR=OFF) ;;
esac

if [ $progress = 0 ]; then
  cmake -S . -B "$dir" "${flags[@]}" >/dev/null
  exec cmake --build "$dir" -j "$(nproc)"
fi

# Progress mode: the percentage and the step the build is at, on one line.
mkdir -p "$dir"
log=$dir/build.log
start=$SECONDS
echo "Building into $dir/ (the first build takes a minute or so; output in $log)"
width=$(tput cols 2>/dev/null || echo 80)
show() {
  local line
  while IFS= read -r line; do
    if [[ -t 1 && $line =~ ^\[\ *[0-9]+%\] ]]; then
      printf '\r\033[K%s' "${line:0:$((width - 1))}"
    fi
  done
  [ -t 1 ] && printf '\r\033[K'
  return 0
}
if { cmake -S . -B "$dir" "${flags[@]}" && cmake --build "$dir" -j "$(nproc)"; } 2>&1 |
  tee "$log" | show; then
  echo "Built in $((SECONDS - start)) s."
else
  echo "The build failed after $((SECONDS - start)) s. Its last lines:"
  tail -n 30 "$log"
  exit 1
fi
