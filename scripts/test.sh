#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
build_dir=${VYX_BUILD_DIR:-build/release}
ctest --test-dir "$build_dir" -j "$(nproc)" --output-on-failure --timeout 300
