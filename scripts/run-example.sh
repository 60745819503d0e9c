#!/usr/bin/env bash
# Builds Tessaro and runs the automatic optimisation on the bundled example: pictures of the
# board before and after, and the optimised design, land in out/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTESSARO_TESTS=OFF -DTESSARO_BENCH=OFF >/dev/null
cmake --build build -j2 --target tessaro_cli
mkdir -p out
build/bin/tessaro render examples/demo.json --output out/before.svg
# --annotate: the schematic pins take the nets the optimisation gave their pads, one line a change.
build/bin/tessaro run RunAutoTessaro examples/demo.json --yes --seed 1 --annotate \
    --transcript out/transcript.jsonl --output out/demo-optimised.json --svg out/after.svg
# The report is shown as it happens: as a dialog on a terminal, otherwise on standard error.
echo "Assignment mode:"
build/bin/tessaro run RunAutoTessaro examples/demo.json --yes --seed 1 \
    --parameters Optimizer=Assignment --transcript out/transcript-assigned.jsonl \
    --output out/demo-assigned.json
echo "Before: out/before.svg  After: out/after.svg  Designs: out/demo-optimised.json, out/demo-assigned.json"
