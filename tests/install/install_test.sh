#!/usr/bin/env bash
# Checks the installed library as another program's build sees it.
#   install_test.sh prefix       install into a fresh prefix; each file once
#   install_test.sh readme       the README's example as shown there, built by
#                                its cc line and run
#   install_test.sh pkgconfig    the same build through pkg-config
#   install_test.sh findpackage  the same build through find_package(PELLAML)
# Paths and tools come from the environment set by tests/install/CMakeLists.txt.
set -euo pipefail
mode=$1
P=$INSTALL_PREFIX
SRC=$INSTALL_SOURCE_DIR
WORK=$INSTALL_WORK_DIR/$mode
read -r -a EXTRA <<<"${INSTALL_EXTRA_FLAGS:-}"
fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs the built example on the sample unit file in a private product root
# and compares what it prints with what the sample holds.
run_example() {
  local exe=$1
  export KOLVMAN_HOME=$WORK/home
  (cd "$SRC/examples" && "$exe") >"$WORK/out.txt" 2>"$WORK/err.txt" ||
    { cat "$WORK/err.txt" >&2; fail "$exe ended with an error"; }
  [ ! -s "$WORK/err.txt" ] || { cat "$WORK/err.txt" >&2; fail "the example wrote to standard error"; }
  diff -u "$SRC/tests/install/read_unit.expected" "$WORK/out.txt" || fail "unexpected output"
}

rm -rf "$WORK"
mkdir -p "$WORK"
case $mode in
prefix)
  rm -rf "$P"
  "$INSTALL_CMAKE" --install "$INSTALL_BUILD_DIR" --prefix "$P" >"$WORK/install.log"
  # On a fresh prefix a file installed a second time shows as "Up-to-date".
  if grep -q "Up-to-date:" "$WORK/install.log"; then
    grep "Up-to-date:" "$WORK/install.log" >&2
    fail "files installed more than once"
  fi
  for f in include/PELLAML.h include/PELLAMREC.h include/OVRREC.h lib/libPELLAML.so \
    lib/pkgconfig/PELLAML.pc lib/cmake/PELLAML/PELLAMLConfig.cmake \
    lib/cmake/PELLAML/PELLAMLConfigVersion.cmake lib/cmake/PELLAML/PELLAMLTargets.cmake; do
    [ -e "$P/$f" ] || fail "$f not installed"
  done
  ;;
readme)
  # The README shows the example and its output as they are.
  awk '/^```c$/ { on = 1; next } on && /^```$/ { exit } on' "$SRC/README.md" >"$WORK/readme.c"
  diff -u "$SRC/examples/read_unit.c" "$WORK/readme.c" || fail "README's C example differs from examples/read_unit.c"
  while IFS= read -r line; do
    grep -qxF "    $line" "$SRC/README.md" || fail "README lacks the output line: $line"
  done <"$SRC/tests/install/read_unit.expected"
  "$INSTALL_CC" -std=c99 "$SRC/examples/read_unit.c" -I"$P/include" -L"$P/lib" -lPELLAML \
    -Wl,-rpath,"$P/lib" "${EXTRA[@]}" -o "$WORK/read_unit"
  run_example "$WORK/read_unit"
  ;;
pkgconfig)
  export PKG_CONFIG_PATH=$P/lib/pkgconfig
  read -r -a flags <<<"$(pkg-config --cflags --libs PELLAML)"
  libdir=$(pkg-config --variable=libdir PELLAML)
  "$INSTALL_CC" -std=c99 "$SRC/examples/read_unit.c" "${flags[@]}" -Wl,-rpath,"$libdir" \
    "${EXTRA[@]}" -o "$WORK/read_unit"
  run_example "$WORK/read_unit"
  ;;
findpackage)
  "$INSTALL_CMAKE" -S "$SRC/tests/install/consumer" -B "$WORK/build" \
    -DCMAKE_PREFIX_PATH="$P" -DCMAKE_C_COMPILER="$INSTALL_CC" \
    -DCMAKE_C_FLAGS="${INSTALL_EXTRA_FLAGS:-}" -DCMAKE_EXE_LINKER_FLAGS="${INSTALL_EXTRA_FLAGS:-}" \
    -DEXAMPLE_SOURCE="$SRC/examples/read_unit.c" >"$WORK/configure.log" ||
    { cat "$WORK/configure.log" >&2; fail "configure"; }
  "$INSTALL_CMAKE" --build "$WORK/build" >"$WORK/build.log" ||
    { cat "$WORK/build.log" >&2; fail "build"; }
  run_example "$WORK/build/read_unit"
  ;;
*) fail "unknown mode $mode" ;;
esac
echo "ok: $mode"
