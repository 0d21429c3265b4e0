#!/usr/bin/env bash
# Makes a distribution directory from a build, so that the product installs
# as its users install it: start INSTALL.EXE from the directory (or from a
# drive mapped to it in $KOLVMAN_HOME/drives).
#
# Usage: scripts/make-distribution.sh [-p password] <build dir> <dist dir>
#
# The directory holds:
#   INSTALL.EXE, libwinplat.so, libwinui.so  the bootstrap, runnable as it
#                     is; its libraries beside it, also found by the main
#                     installer, which the bootstrap starts from the Windows
#                     directory with this directory in its library path
#   OSTREL.EX_        the main installer, compressed
#   FILE1.LIS         the text the installer's main form shows
#   INSTALL.STR       title, status item name, default destination, and the
#                     DefaultPassword setting (-p; empty by default)
#   INSTALL.INI       the file list, section [TarnMgr], one entry per file
#   the product's programs (compressed, *.EX_), help file and shared
#   libraries (compressed, *.SO_), all installed into the destination's BIN
#
# File names on a distribution have at most 12 characters, so each shared
# library travels under a short name ("libPELLAML.so" as "PELLAML.SO");
# the copies here are relinked to those names with patchelf and find each
# other through the run path $ORIGIN (the folder of the program).
# Compressed files are SZDD files made by Debian's mscompress, with the
# replaced last character kept at offset 9 of the header, as the old
# compress tool's -r option kept it; run bits are kept.
set -euo pipefail

password=""
while getopts "p:" opt; do
  case $opt in
    p) password=$OPTARG ;;
    *) echo "usage: $0 [-p password] <build dir> <dist dir>" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ $# -ne 2 ]; then
  echo "usage: $0 [-p password] <build dir> <dist dir>" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
mkdir -p "$2"
dist=$(cd "$2" && pwd)

for tool in mscompress patchelf; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is needed (scripts/install-deps.sh)" >&2; exit 1; }
done

bin=$build/bin lib=$build/lib
# The bootstrap and the main installer, and what the product installs.
BOOT_PROGRAM=INSTALL.EXE
MAIN_INSTALLER=OSTREL.EXE
BOOT_LIBRARIES=(libwinplat.so libwinui.so)
PROGRAMS=(MORVEL.EXE)
PLAIN_FILES=(MORVEL.hlp)
LIBRARIES=(libwinplat.so libwinui.so libQVUTILL.so libNOSTRAL.so libMORVELL.so
           libULVARL.so libFENNORL.so libGARRINL.so libPELLAML.so)

for f in "$BOOT_PROGRAM" "$MAIN_INSTALLER" "${PROGRAMS[@]}" "${PLAIN_FILES[@]}"; do
  [ -f "$bin/$f" ] || { echo "$0: $bin/$f is missing: build first" >&2; exit 1; }
done
for f in "${LIBRARIES[@]}"; do
  [ -f "$lib/$f" ] || { echo "$0: $lib/$f is missing: build first" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Only a former distribution is cleared, and only its files.
if [ -n "$(ls -A "$dist")" ]; then
  [ -f "$dist/INSTALL.INI" ] || { echo "$0: $dist is not empty and holds no distribution" >&2; exit 1; }
  find "$dist" -maxdepth 1 -type f -delete
fi

# The short name of a library: "libPELLAML.so" -> "PELLAML.SO".
short_name() {
  local n=${1#lib}
  echo "${n^^}"
}

# Compresses $1 into the distribution as $2 (its name with '_' for the last
# character), keeping that character in the header and the run bits.
compress() {
  local src=$1 name=$2 packed
  packed="$work/pack/$name"
  mkdir -p "$work/pack"
  cp "$src" "$packed"
  mscompress "$packed"
  printf '%s' "${name: -1}" | dd of="$packed"_ bs=1 seek=9 conv=notrunc status=none
  mv "$packed"_ "$dist/${name%?}_"
  if [ -x "$src" ]; then chmod 0755 "$dist/${name%?}_"; else chmod 0644 "$dist/${name%?}_"; fi
  rm -f "$packed"
}

# 1. The bootstrap runs from here, with its libraries beside it.
cp "$bin/$BOOT_PROGRAM" "$dist/"
patchelf --set-rpath '$ORIGIN' "$dist/$BOOT_PROGRAM"
for l in "${BOOT_LIBRARIES[@]}"; do
  cp "$lib/$l" "$dist/"
  patchelf --set-rpath '$ORIGIN' "$dist/$l"
done

# 2. The main installer runs from the Windows directory and takes its
#    libraries from the library path the bootstrap gives it.
cp "$bin/$MAIN_INSTALLER" "$work/"
patchelf --remove-rpath "$work/$MAIN_INSTALLER"
compress "$work/$MAIN_INSTALLER" "$MAIN_INSTALLER"

# 3. The product: programs and libraries relinked to the short names.
mkdir -p "$work/product"
relink=()
for l in "${LIBRARIES[@]}"; do
  s=$(short_name "$l")
  cp "$lib/$l" "$work/product/$s"
  patchelf --set-soname "$s" "$work/product/$s"
  relink+=(--replace-needed "$l" "$s")
done
for p in "${PROGRAMS[@]}"; do cp "$bin/$p" "$work/product/"; done
for f in "${PROGRAMS[@]}" "${LIBRARIES[@]}"; do
  case $f in lib*) f=$(short_name "$f") ;; esac
  patchelf --set-rpath '$ORIGIN' "${relink[@]}" "$work/product/$f"
done

# 4. The file list: disk 1, destination code 1 (BIN), the expanded size.
entries=() shown=()
# add_entry <source name> <size> <installed name>
add_entry() {
  entries+=("1,$1,1,$2,0")
  shown+=("$(printf '  %-12s %9s bytes' "$3" "$2")")
}
for p in "${PROGRAMS[@]}"; do
  compress "$work/product/$p" "$p"
  add_entry "${p%?}_" "$(stat -c %s "$work/product/$p")" "$p"
done
for l in "${LIBRARIES[@]}"; do
  s=$(short_name "$l")
  compress "$work/product/$s" "$s"
  add_entry "${s%?}_" "$(stat -c %s "$work/product/$s")" "$s"
done
for f in "${PLAIN_FILES[@]}"; do
  cp "$bin/$f" "$dist/"
  add_entry "$f" "$(stat -c %s "$bin/$f")" "$f"
done

crlf() { sed 's/$/\r/'; }
{
  echo "[TarnMgr]"
  n=0
  for e in "${entries[@]}"; do
    n=$((n + 1))
    echo "File$n=$e"
  done
} | crlf >"$dist/INSTALL.INI"

printf '%s\n' "Tarn/Manager" "Tarn/Manager Status" 'C:\TARNMAN\' "$password" | crlf >"$dist/INSTALL.STR"
chmod 0600 "$dist/INSTALL.STR"  # it may hold the default password

{
  echo "Tarn/Manager, configuration and installation side"
  echo
  echo "Files installed into the destination's BIN directory:"
  printf '%s\n' "${shown[@]}"
} | crlf >"$dist/FILE1.LIS"

echo "distribution in $dist (${#entries[@]} files listed)"
