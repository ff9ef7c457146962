#!/usr/bin/env bash
# The game's memory over whole rounds of play: the touch script of the headless play-through played
# N times in one run (the later rounds start from the car choice the menu shows on a return), with
# the resident size at every level start and the peak (`/usr/bin/time -v`) at the end.
#   bench/memory_rounds.sh [--rounds N] [--window DISPLAY] [--cores LIST] [--build DIR] [-- carwash options]
# --window plays the same script in a window on that display instead of headless.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rounds=1 display="" cores="2" build="$root/build"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --rounds) rounds="$2"; shift 2 ;;
    --window) display="$2"; shift 2 ;;
    --cores) cores="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --) shift; break ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
bin="$build/bin"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# One round lasts until the street's back tap; the next starts that many frames later.
script="$root/content/game/play_through.script"
period="$(awk '$1 ~ /^[0-9]+$/ && $1 > n { n = $1 } END { print n }' "$script")"
first_tap="$(awk '$1 ~ /^[0-9]+$/ { print $1; exit }' "$script")"
awk -v rounds="$rounds" -v period="$period" -v first="$first_tap" '
  $1 ~ /^[0-9]+$/ { lines[++n] = $0; frames[n] = $1 }
  END {
    for (r = 0; r < rounds; ++r)
      for (i = 1; i <= n; ++i) {
        if (r > 0 && frames[i] == first) continue  # the menu panel shows only on a cold start
        line = lines[i]; sub(/^[0-9]+/, frames[i] + r * period, line); print line
      }
  }' "$script" > "$work/rounds.script"
frames=$((rounds * period + 240))

"$bin/carwash-devserver" --port 0 --quiet --scenario "$root/tools/devserver/data/scenario_no_ads.json" >"$work/server.txt" &
server_pid=$!
port=""
for _ in $(seq 1 100); do
  port="$(sed -n 's/^listening on 127.0.0.1:\([0-9]*\).*/\1/p' "$work/server.txt")"
  [[ -n "$port" ]] && break
  sleep 0.05
done
[[ -n "$port" ]] || { echo "the services did not start" >&2; exit 1; }

mode=(--headless)
[[ -n "$display" ]] && mode=()
export CARWASH_DATA_DIR="$work/data" DISPLAY="$display"
[[ -n "$display" ]] && export SDL_AUDIODRIVER=dummy

echo "round level frame rss_mib"
(
  taskset -c "$cores" /usr/bin/time -v -o "$work/time.txt" "$bin/carwash" "${mode[@]}" --script "$work/rounds.script" \
    --frames "$frames" "--services=http://127.0.0.1:$port" "$@" 2>&1 &
  echo $! > "$work/time.pid"
  wait
) | while IFS= read -r line; do
  if [[ "$line" =~ level\ ([^ ]+)\ at\ frame\ ([0-9]+) ]]; then
    level="${BASH_REMATCH[1]##*/}" frame="${BASH_REMATCH[2]}"
    game_pid="$(pgrep -P "$(cat "$work/time.pid")" | head -1 || true)"
    rss="$(awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$game_pid/status" 2>/dev/null || echo "?")"
    echo "$((frame / period + 1)) $level $frame $rss"
  fi
done
awk -F': ' '/Maximum resident/ { printf "peak rss: %.1f MiB\n", $2 / 1024 }
            /Elapsed/ { print "elapsed: " $2 }
            /Exit status/ { print "exit status: " $2 }' "$work/time.txt"
