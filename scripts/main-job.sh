#!/usr/bin/env bash
# The main job: shows the machine the suite runs on.
set -euo pipefail
bin=$1

echo "== The machine =="
"$bin/vyxmachine" show
