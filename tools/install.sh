#!/usr/bin/env bash
# Builds and installs the package into the project-local library .lib,
# compiling with -Wall -Wextra and failing on any warning from our own code.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p .lib
makevars=$(mktemp)
trap 'rm -f "$makevars"' EXIT
echo 'CXX17FLAGS = -O2 -Wall -Wextra' > "$makevars"
log=$(mktemp)
MAKEFLAGS="-j$(nproc 2>/dev/null || echo 2)" R_MAKEVARS_USER="$makevars" R CMD INSTALL --preclean --no-multiarch -l .lib . > "$log" 2>&1 || { cat "$log"; exit 1; }
if grep -E '^(core|readers|convert|r)/[^ ]*: .*warning:' "$log"; then
  echo "Compiler warnings in our own code" >&2
  exit 1
fi
rm -f "$log"
rm -f src/*.o src/*/*.o src/*.so
echo "motrel installed into .lib"
