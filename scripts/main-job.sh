#!/usr/bin/env bash
# The main job: the suite as a user meets it, on the default machine (or the
# one VYX_MACHINE names). Its parts are scripts/main-job/NN-*.sh, run in the
# order of their numbers in one shell; each part leaves the machine as the
# next one expects it (installed and started after the game run). With
# VYX_SCREENSHOTS naming a folder, the parts also write their pictures there.
set -euo pipefail
bin=$(cd "$1" && pwd)  # absolute: links into the machine hold from anywhere
parts=$(dirname "$0")/main-job
change=$(mktemp)
trap 'rm -f "$change"' EXIT
source "$parts/common.sh"
first=1
for part in "$parts"/[0-9][0-9]-*.sh; do
  [ $first -eq 1 ] || echo
  first=0
  source "$part"
done
