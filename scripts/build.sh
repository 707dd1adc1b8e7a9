#!/usr/bin/env bash
# Configures and builds the project into $VYX_BUILD_DIR (default build/release).
# VYX_SANITIZE=ON builds with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
build_dir=${VYX_BUILD_DIR:-build/release}
cmake -S . -B "$build_dir" -G Ninja \
    -DCMAKE_BUILD_TYPE="${VYX_BUILD_TYPE:-RelWithDebInfo}" \
    -DVYX_SANITIZE="${VYX_SANITIZE:-OFF}" -DVYX_BENCH="${VYX_BENCH:-ON}" >/dev/null
cmake --build "$build_dir" "$@"
