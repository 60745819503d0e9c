#!/usr/bin/env bash
# Ratsnest quality of the three ways to assign nets, on the bundled example and generated
# boards: the default run (greedy then iterative), the assignment mode, and the plain per-group optimal assignment
# (the assignment mode's length step alone: its crossing step declined). One run at a time.
# Usage: bench/quality.sh BUILD_DIR [PINS_PER_BANK...]   (10 banks each; default 20 200 800)
# SKIP_DEFAULT="800" leaves out the default run on the boards of those sizes (it takes long).
set -euo pipefail
build=${1:-build-release}
shift || true
sizes=${*:-"20 200 800"}
bin="$build/bin/tessaro"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

measure() {  # design -> "length groupLength lowerBound proper counted movable"
    "$bin" measure "$1" --json | python3 -c 'import json,sys; m=json.load(sys.stdin); print("%.3f %.3f %.3f %d %d %d" % (m["length"], m["groupLength"], m["groupLowerBound"], m["properCrossings"], m["countedCrossings"], m["movableCrossings"]))'
}

run() {  # label design out extra-args...
    local label=$1 design=$2 out=$3
    shift 3
    /usr/bin/time -f "%e %M" -o "$work/time" "$bin" run RunAutoTessaro "$design" --yes --seed 1 \
        --options "$work/options.json" --output "$out" "$@" >/dev/null
    read -r seconds kb <"$work/time"
    read -r length glen bound proper counted movable < <(measure "$out")
    printf "| %s | %s | %s | %s | %s | %s | %s | %s | %s MB |\n" "$board" "$label" "$length" "$glen" \
        "$bound" "$proper" "$movable" "$seconds s" "$((kb / 1024))"
}

echo "| board | run | ratsnest length | group length | group lower bound | proper crossings | of them movable | time | peak memory |"
echo "|---|---|---|---|---|---|---|---|---|"
designs=("examples/demo.json")
for n in $sizes; do
    "$bin" generate --banks 10 --pins-per-bank "$n" --seed 1 --output "$work/g$n.json"
    designs+=("$work/g$n.json")
done
for design in "${designs[@]}"; do
    board=$(basename "$design" .json)
    read -r length glen bound proper counted movable < <(measure "$design")
    printf "| %s | before | %s | %s | %s | %s | %s | | |\n" "$board" "$length" "$glen" "$bound" "$proper" \
        "$movable"
    case " ${SKIP_DEFAULT:-} " in
    *" ${board#g} "*) ;;
    *) run default "$design" "$work/s.json" ;;
    esac
    run assignment "$design" "$work/a.json" --parameters Optimizer=Assignment
    run "optimal assignment alone" "$design" "$work/h.json" --parameters Optimizer=Assignment \
        --answer "Confirm Iterative Optimizer?=No"
done
