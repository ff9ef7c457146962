#!/usr/bin/env bash
# What the software-rendered window costs at 60 frames a second, redrawing every frame whole
# (--redraw=full) and only what changed (--redraw=changed): both run side by side on a display,
# each pinned to a core of its own, once in the idle menu and once in the washing stage during a
# long drag (bench/washing_drag.script). The figure is CPU time (user + system, all threads,
# from /proc) per wall second, over the same stretch of both runs.
#   bench/window_cores.sh DISPLAY [--cores FULL,CHANGED] [--build DIR] [--repeat N]
# With --repeat each stretch is measured N times and the medians follow (a shared machine's
# neighbours move single figures by a tenth or more).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
display="${1:?usage: bench/window_cores.sh DISPLAY [--cores FULL,CHANGED] [--build DIR] [--repeat N]}"
shift
cores="2,3" build="$root/build" repeat=1
while [[ $# -gt 0 ]]; do
  case "$1" in
    --cores) cores="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --repeat) repeat="$2"; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
fullCore="${cores%%,*}" changedCore="${cores##*,}"
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY="$display" SDL_AUDIODRIVER=dummy

# CPU ticks (user + system) a process has used so far.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# start NAME MODE CORE ARGS...: launches the game in a window; its pid goes into pid_NAME.
start() {
  local name="$1" mode="$2" core="$3"
  shift 3
  mkdir -p "$work/$name/data"
  CARWASH_DATA_DIR="$work/$name/data" taskset -c "$core" "$build/bin/carwash" --renderer=software \
    --redraw="$mode" --size 1280x720 --seed 12345 --services=http://127.0.0.1:9 "$@" >"$work/$name/log.txt" 2>&1 &
  pids+=($!)
  printf -v "pid_$name" '%s' "$!"
}

# measure LABEL FROM SECONDS ARGS...: both modes at once; CPU per wall second from FROM s after
# the launch, over SECONDS s.
measure() {
  local label="$1" from="$2" seconds="$3"
  shift 3
  start full full "$fullCore" "$@"
  start changed changed "$changedCore" "$@"
  sleep "$from"
  local f0 c0 t0 f1 c1 t1
  f0=$(ticks "$pid_full") c0=$(ticks "$pid_changed") t0=$(date +%s.%N)
  sleep "$seconds"
  f1=$(ticks "$pid_full") c1=$(ticks "$pid_changed") t1=$(date +%s.%N)
  kill "$pid_full" "$pid_changed"
  wait "$pid_full" "$pid_changed" 2>/dev/null || true
  grep -h "software redraw" "$work/full/log.txt" "$work/changed/log.txt" | sed 's/^/  /' || true
  python3 - "$label" "$f0" "$f1" "$c0" "$c1" "$t0" "$t1" "$(getconf CLK_TCK)" "$work/figures.txt" <<'EOF'
import sys
label, f0, f1, c0, c1, t0, t1, hz = sys.argv[1], *map(float, sys.argv[2:9])
wall = t1 - t0
full, changed = (f1 - f0) / hz / wall, (c1 - c0) / hz / wall
print(f"{label:<14} full {full:5.3f} cores   changed {changed:5.3f} cores   full / changed {full / max(changed, 1e-9):5.2f}")
with open(sys.argv[9], "a") as kept:
    print(label, full, changed, file=kept)
EOF
  rm -rf "$work/full" "$work/changed"
}

echo "software window at 60 fps, 1280x720, full on core $fullCore, changed on core $changedCore"
for _ in $(seq 1 "$repeat"); do
  measure "idle menu" 14 12
  measure "washing drag" 48 20 --frame-step=fixed --script "$root/bench/washing_drag.script"
done
if [[ "$repeat" -gt 1 ]]; then
  python3 - "$work/figures.txt" <<'EOF'
import statistics, sys
rows = {}
for line in open(sys.argv[1]):
    *label, full, changed = line.split()
    rows.setdefault(" ".join(label), []).append((float(full), float(changed)))
for label, runs in rows.items():
    full = statistics.median(f for f, _ in runs)
    changed = statistics.median(c for _, c in runs)
    ratio = statistics.median(f / max(c, 1e-9) for f, c in runs)
    print(f"median of {len(runs)}: {label:<14} full {full:5.3f} cores   changed {changed:5.3f} cores   full / changed {ratio:5.2f}")
EOF
fi
