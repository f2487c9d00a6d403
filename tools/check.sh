#!/usr/bin/env bash
# Builds the source tarball and runs R CMD check on it, as a maintainer would
# before a release (four to eight minutes; not part of tools/test.sh). Fails when
# the check reports an ERROR or a WARNING; NOTEs are printed for review.
# Works in a scratch folder, so the tree and its objects stay as they are.
#
# With R's own flags (-g) the library carries about 35 MB of debug information,
# which the installed-size check reports as a NOTE. --no-debug compiles with
# R's flags minus -g, so that check sees the code itself. (Stripping the
# installed library instead would blind the check of the compiled code.)
#
#   bash tools/check.sh              check with R's own compiler flags
#   bash tools/check.sh --no-debug   the same without debug information
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for arg in "$@"; do
  case "$arg" in
    --no-debug)
      echo "CXX17FLAGS = $(R CMD config CXX17FLAGS | sed -E 's/(^| )-g[0-9]?( |$)/ /g')" > "$work/Makevars"
      export R_MAKEVARS_USER="$work/Makevars" ;;
    *) echo "usage: tools/check.sh [--no-debug]" >&2; exit 2 ;;
  esac
done
cd "$work"
R CMD build --no-manual "$root" > build.log 2>&1 || { cat build.log; exit 1; }
tarball=$(ls motrel_*.tar.gz)
export MAKEFLAGS="-j$(nproc 2>/dev/null || echo 2)"
status=0
# The real-world collections are skipped here: the check is about the package.
MOTREL_REALWORLD="$work/none" \
  R CMD check --no-manual "$tarball" > check.log 2>&1 || status=$?
cat check.log
if [ "$status" -ne 0 ] || grep -Eq '^Status: .*(ERROR|WARNING)' check.log; then
  cat motrel.Rcheck/00install.out 2>/dev/null | tail -n 40
  echo "R CMD check failed" >&2
  exit 1
fi
echo "R CMD check passed (NOTEs, if any, are listed above)"
