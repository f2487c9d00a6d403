#!/usr/bin/env bash
# Runs every test: the C++ units under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the R tests against the installed package.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash tools/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build-asan -DMOTREL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" > /dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ./build-asan/motrel_tests

bash tools/install.sh
export MOTREL_REALWORLD="${MOTREL_REALWORLD:-$root/../shared/realworld}"
r_tests() {
  R_LIBS="$root/.lib" Rscript -e 'res <- testthat::test_dir("tests/testthat", package = "motrel", load_package = "installed", stop_on_failure = TRUE)'
}
# The R tests run twice: in the caller's locale, and once more in the C
# locale (or, when the caller's locale is not UTF-8, in C.UTF-8), so that text
# encodings are checked both ways.
r_tests
if [ "$(Rscript -e 'cat(isTRUE(l10n_info()[["UTF-8"]]))')" = TRUE ]; then
  other=C
else
  other=$(locale -a 2>/dev/null | grep -i -m1 -E '^(C|en_US)\.utf-?8$' || true)
fi
if [ -n "$other" ]; then
  echo "R tests again with LC_ALL=$other"
  LC_ALL="$other" r_tests
fi
echo "All tests passed."
