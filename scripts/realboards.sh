#!/usr/bin/env bash
# The KiCad loop on the real boards beside the checkout, as a user runs it: a swap side file
# for the board's FPGA, import with its swappable nets unrouted, RunAutoTessaro, export with
# the change list and the FPGA's constraint file. Not part of the test command.
#   scripts/realboards.sh [BUILD_DIR] [OUT_DIR]   (boards: $TESSARO_REALBOARDS or ../shared/realboards)
# The side file's rule is the one tests/cli/KicadRealBoardsTest.cpp uses: the FPGA's pads by
# bank where the pin function names it (IOB_/IOT_/IOL_/IOR_, PL/PR/PT/PB and a digit), else
# one group "IO" of the pads the constraint file names; only pads on nets of 2 or 3 pads.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-asan}"
out="${2:-$(mktemp -d)}"
boards="${TESSARO_REALBOARDS:-$root/../shared/realboards}"
tessaro="$build/bin/tessaro"
declare -A fpga=([glasgow]=U30 [icebreaker]=U6 [ulx3s]=U1)
mkdir -p "$out"
echo "results in $out"

for board in "$boards"/*/*.kicad_pcb; do
    [ -e "$board" ] || { echo "no boards in $boards"; exit 0; }
    name="$(basename "$board" .kicad_pcb)"
    ref="${fpga[$name]:-}"
    [ -n "$ref" ] || { echo "$name: FPGA not known, skipped"; continue; }
    work="$out/$name"
    mkdir -p "$work"
    constraints="$(find "$(dirname "$board")" -maxdepth 1 \( -name '*.pcf' -o -name '*.lpf' \) | head -1)"
    pins="[]"
    case "$constraints" in
        *.pcf) pins="$(grep -E '^\s*set_io' "$constraints" | awk '{print $NF}' | jq -R . | jq -s .)" ;;
        *.lpf) pins="$(grep -oE 'SITE\s+"[^"]+"' "$constraints" | sed -E 's/.*"(.*)"/\1/' | jq -R . | jq -s .)" ;;
    esac
    start=$SECONDS
    "$tessaro" import-kicad "$board" --output "$work/plain.json" >/dev/null 2>&1
    jq --arg ref "$ref" --argjson pins "$pins" '
      ([.board.components[].pads[].net] | group_by(.) | map({(.[0]): length}) | add) as $count
      | (.board.components[] | select(.designator == $ref) | [.pads[] | {(.name): .net}] | add) as $net
      | [.schematics[0].components[] | select(.designator == $ref) | .pins[]
         | select(($net[.designator] // "") != "" and $count[$net[.designator]] >= 2
                  and $count[$net[.designator]] <= 3)
         | {pad: .designator,
            group: (if (.name | test("^IO[BTLR]_")) then .name[0:3]
                    elif (.name | test("^P[LRTB][0-9]")) then .name[0:2]
                    elif .name == .designator and (.designator | IN($pins[])) then "IO"
                    else null end)}
         | select(.group != null)]
      | group_by(.group) | map({(.[0].group): map(.pad)}) | add // {}
      | {format: "tessaro-kicad-swap", version: 1,
         components: {($ref): {pinSwap: true, pinGroups: .}}}' "$work/plain.json" > "$work/swap.json"
    "$tessaro" import-kicad "$board" --swap "$work/swap.json" --unroute "$ref" \
        --output "$work/design.json" 2> "$work/import.err" | tee "$work/import.out"
    "$tessaro" run RunAutoTessaro "$work/design.json" --yes --seed 1 \
        --output "$work/after.json" > "$work/run.out" 2>&1 || true
    export_args=("$work/after.json" --board "$board" --output "$work/$name.kicad_pcb"
                 --changes "$work/changes.csv")
    if [ -n "$constraints" ]; then
        export_args+=(--constraints "$constraints" --fpga "$ref"
                      --constraints-output "$work/new-$(basename "$constraints")")
    fi
    [ -e "$work/after.json" ] || export_args[0]="$work/design.json"
    "$tessaro" export-kicad "${export_args[@]}" > "$work/export.out" 2> "$work/export.err"
    echo "$name ($ref): $(jq "[.components[].pinGroups[][]] | length" "$work/swap.json") swappable pins," \
         "$(($(wc -l < "$work/changes.csv") - 1)) pads changed, $((SECONDS - start)) s"
    grep -E "Length|Cross-Overs" "$work/run.out" | tr '\r' '\n' | sed '/^\s*$/d; s/^/  /'
    tail -2 "$work/export.out" | sed 's/^/  /'
    echo "  board diff outside (net ...) spans: $(diff <(sed -E 's/\(net [^"()]*("[^"]*")?\)//g' "$board") \
         <(sed -E 's/\(net [^"()]*("[^"]*")?\)//g' "$work/$name.kicad_pcb") | wc -l) lines"
done
