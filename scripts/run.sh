#!/usr/bin/env bash
# Builds everything and runs the main job on the default machine
# (or on the machine that VYX_MACHINE names).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
build_dir=${VYX_BUILD_DIR:-build/release}
exec bash scripts/main-job.sh "$build_dir/bin"
