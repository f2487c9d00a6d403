#!/usr/bin/env bash
# Builds the source tarball and runs R CMD check on it, as a maintainer would
# before a release (about five minutes; not part of tools/test.sh). Fails when
# the check reports an ERROR or a WARNING; NOTEs are printed for review.
# Works in a scratch folder, so the tree and its objects stay as they are.
#
#   bash tools/check.sh           check with R's own compiler flags
#   bash tools/check.sh --strip   strip the installed library first, so the
#                                 size check sees the code, not its debug info
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
install_args=()
for arg in "$@"; do
  case "$arg" in
    --strip) install_args=(--install-args=--strip) ;;
    *) echo "usage: tools/check.sh [--strip]" >&2; exit 2 ;;
  esac
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
R CMD build --no-manual "$root" > build.log 2>&1 || { cat build.log; exit 1; }
tarball=$(ls motrel_*.tar.gz)
export MAKEFLAGS="-j$(nproc 2>/dev/null || echo 2)"
status=0
# The real-world collections are skipped here: the check is about the package.
MOTREL_REALWORLD="$work/none" \
  R CMD check --no-manual "${install_args[@]}" "$tarball" > check.log 2>&1 || status=$?
cat check.log
if [ "$status" -ne 0 ] || grep -Eq '^Status: .*(ERROR|WARNING)' check.log; then
  cat motrel.Rcheck/00install.out 2>/dev/null | tail -n 40
  echo "R CMD check failed" >&2
  exit 1
fi
echo "R CMD check passed (NOTEs, if any, are listed above)"
