# Sourced by build.sh, run.sh and test.sh: the build directory they share.
#   KOLV_BUILD_DIR  the directory (CI sets its own); else build/, or
#                   build-san/ when KOLV_SANITIZE=1.
kolv_build_dir() {
  if [ -n "${KOLV_BUILD_DIR:-}" ]; then
    echo "$KOLV_BUILD_DIR"
  elif [ "${KOLV_SANITIZE:-0}" = 1 ]; then
    echo build-san
  else
    echo build
  fi
}
