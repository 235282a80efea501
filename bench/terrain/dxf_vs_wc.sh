#!/usr/bin/env bash
# Whole-process timing of Vexlo's conversion beside `wc -l` on the same file,
# each case run RUNS times in turn (the machine may be loaded); medians.
#   bench/terrain/dxf_vs_wc.sh [-n RUNS] [-d DIR] [-c CASES] TOOL [TOOL...]
# TOOL: a kt_dxf_process binary (several: compared in the same run).
# CASES: comma list of tri2m, quad2m, quad1m, one100k, layers100k,
# one100k-page, layers100k-page (default: all). quad1m is the surface of tri2m
# drawn as quadrilaterals (same triangles out, half the faces in); quad2m has
# as many faces as tri2m. A "-page" case converts the same file through
# Vexlo's layer page, as the user sees it.
# Files are generated into DIR (default $KT_BENCH_DIR or /tmp) once.
set -euo pipefail
runs=5
dir=${KT_BENCH_DIR:-/tmp}
cases=tri2m,quad2m,quad1m,one100k,layers100k,one100k-page,layers100k-page
while getopts "n:d:c:" o; do
  case $o in
    n) runs=$OPTARG ;;
    d) dir=$OPTARG ;;
    c) cases=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: $0 [-n RUNS] [-d DIR] [-c CASES] TOOL [TOOL...]" >&2; exit 2; }
tools=("$@")
export QT_QPA_PLATFORM=offscreen

declare -A shape=(
  [tri2m]="2000000 triangles"
  [quad2m]="2000000 quads"
  [quad1m]="1000000 quads"
  [one100k]="100000 triangles bands 1"
  [layers100k]="100000 triangles layer-per-face"
)
declare -A mode=()

now() { date +%s.%N; }
median() { sort -g | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

printf "%-11s %8s %9s" case MB wc_s
for t in "${tools[@]}"; do printf " | %-24s %8s %6s %8s" "$(basename "$(dirname "$t")")/$(basename "$t")" conv_s x_wc peak_MB; done
echo
IFS=, read -ra list <<<"$cases"
for c in "${list[@]}"; do
  base=${c%-page}
  mode[$c]=""
  [ "$base" != "$c" ] && mode[$c]=wizard
  f="$dir/kt_vexlo_$base.dxf"
  [ -f "$f" ] || "${tools[0]}" gen "$f" ${shape[$base]}
  mb=$(( $(stat -c %s "$f") / 1000000 ))
  declare -a wct=() 
  declare -A ct=() peak=()
  for ((r = 0; r < runs; r++)); do
    s=$(now); wc -l "$f" >/dev/null; e=$(now)
    wct+=("$(echo "$e - $s" | bc)")
    for i in "${!tools[@]}"; do
      # The output of the run before is removed untimed: replacing it would
      # add the file system's cost of freeing it, which grows with its size.
      rm -f "$dir/kt_vexlo_$c.$i.xml"
      sync -f "$dir" 2>/dev/null || true
      s=$(now)
      out=$("${tools[$i]}" convert "$f" "$dir/kt_vexlo_$c.$i.xml" ${mode[$c]})
      e=$(now)
      ct[$i]+="$(echo "$e - $s" | bc) "
      peak[$i]=$(sed -n 's/.*peak_MB \([0-9.]*\).*/\1/p' <<<"$out")
    done
  done
  w=$(printf "%s\n" "${wct[@]}" | median)
  printf "%-11s %8s %9.3f" "$c" "$mb" "$w"
  for i in "${!tools[@]}"; do
    m=$(tr ' ' '\n' <<<"${ct[$i]}" | grep . | median)
    printf " | %-24s %8.3f %6.1f %8s" "" "$m" "$(echo "$m / $w" | bc -l)" "${peak[$i]}"
  done
  echo
  # Outputs of the tools must agree byte for byte, apart from the date and time.
  for i in "${!tools[@]}"; do
    [ "$i" = 0 ] && continue
    cmp -s <(sed 's/date="[^"]*" time="[^"]*"//' "$dir/kt_vexlo_$c.0.xml") \
           <(sed 's/date="[^"]*" time="[^"]*"//' "$dir/kt_vexlo_$c.$i.xml") ||
      echo "  !! output of ${tools[$i]} differs from ${tools[0]}"
  done
  rm -f "$dir"/kt_vexlo_"$c".*.xml
  unset wct ct peak
done
