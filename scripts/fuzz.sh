#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) into build/fuzz and runs each for SECONDS
# (default 60) from its seed corpus in fuzz/corpus/<target>. New inputs go to
# build/fuzz/corpus/<target>; a crash leaves its input in build/fuzz/findings.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(profile_text_fuzz regedit_fuzz description_fuzz setting_tree_fuzz image_fuzz link_file_fuzz)

VYX_FUZZ_DEPS=1 bash scripts/install-deps.sh
build_dir=build/fuzz
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVYX_FUZZ=ON -DVYX_BENCH=OFF -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build_dir" --target "${targets[@]}"

mkdir -p "$build_dir/findings"
status=0
for target in "${targets[@]}"; do
    corpus="$build_dir/corpus/$target"
    mkdir -p "$corpus"
    echo "== $target: ${seconds}s"
    if ! VYX_BIN_DIR="$PWD/$build_dir/bin" "$build_dir/fuzz/$target" -max_total_time="$seconds" \
        -max_len=65536 -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$build_dir/findings/$target-" "$corpus" "fuzz/corpus/$target"; then
        status=1
    fi
done
exit $status
