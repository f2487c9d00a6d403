#!/usr/bin/env bash
# Builds and installs the package into .lib, then reads every bundled sample.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash tools/setup.sh
bash tools/install.sh
R_LIBS="$root/.lib" Rscript tools/demo.R
