#!/usr/bin/env bash
# Crash safety of the settings file: runs the headless game against the devserver and kills it
# (SIGKILL) at random moments, short and long runs, every tenth one a first start with no file.
# Each run the server hands out a new session period, which the game saves when the init
# reply comes in. After every kill the file must open, pass PRAGMA integrity_check, and hold
# either the value saved by an earlier run or this run's one: never none, never an older one.
#
#   scripts/crash_safety.sh [--runs N] [--build DIR] [--seed N]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs=120
build="$root/build"
seed=1
while [[ $# -gt 0 ]]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    *) echo "usage: $0 [--runs N] [--build DIR] [--seed N]" >&2; exit 2 ;;
  esac
done
for tool in sqlite3 curl; do
  command -v "$tool" >/dev/null || { echo "crash_safety: $tool is needed (scripts/packages.txt)" >&2; exit 2; }
done
game="$build/bin/carwash"
server="$build/bin/carwash-devserver"
[[ -x "$game" && -x "$server" ]] || { echo "crash_safety: build first ($game, $server)" >&2; exit 2; }

work="$(mktemp -d)"
server_pid=""
cleanup() {
  [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

"$server" --port 0 --quiet --max-seconds 3600 >"$work/server.out" 2>"$work/server.err" &
server_pid=$!
for _ in $(seq 100); do
  grep -q '^listening on' "$work/server.out" 2>/dev/null && break
  sleep 0.05
done
url="http://$(sed -n 's/^listening on //p' "$work/server.out")"
[[ "$url" != "http://" ]] || { echo "crash_safety: the devserver did not start" >&2; exit 1; }
scenario="$(cat "$root/tools/devserver/data/scenario.json")"

RANDOM=$seed
data="$work/data"
file="$data/prefs.sqlite"
last=""          # the value the file held after the previous kill
failures=0 first_starts=0 saved=0 unchanged=0 short=0 long=0
for ((run = 1; run <= runs; run++)); do
  if (( run % 10 == 1 )); then
    rm -rf "$data"
    last=""
    first_starts=$((first_starts + 1))
  fi
  mkdir -p "$data"
  period=$((100 + run))
  echo "${scenario//\"SessionPeriod\": 13/\"SessionPeriod\": $period}" >"$work/scenario.json"
  curl -sf -X PUT --data-binary @"$work/scenario.json" "$url/_admin/scenario" >/dev/null

  if (( run % 2 )); then
    wait_ms=$((RANDOM % 200)); short=$((short + 1))
  else
    wait_ms=$((400 + RANDOM % 2600)); long=$((long + 1))
  fi
  CARWASH_DATA_DIR="$data" "$game" --headless --frames 100000000 --services="$url" >/dev/null 2>"$work/game.err" &
  game_pid=$!
  sleep "$(printf '%d.%03d' $((wait_ms / 1000)) $((wait_ms % 1000)))"
  kill -KILL "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true

  problem=""
  if [[ -e "$data/prefs.sqlite.corrupt" ]]; then
    problem="the file was set aside as damaged"
  elif [[ -e "$file" ]]; then
    check="$(sqlite3 "$file" 'PRAGMA integrity_check' 2>&1 || true)"
    if [[ "$check" != ok ]]; then
      problem="integrity_check: $check"
    else
      value="$(sqlite3 "$file" "SELECT value FROM prefs WHERE key = 'mk_sessionPeriod'" 2>&1 || true)"
      if [[ -n "$last" && "$value" != "$last" && "$value" != "$period" ]]; then
        problem="holds session period '$value' after '$last' was saved (this run's is $period)"
      elif [[ "$value" == "$period" ]]; then
        saved=$((saved + 1))
      else
        unchanged=$((unchanged + 1))
      fi
      last="$value"
    fi
  elif [[ -n "$last" ]]; then
    problem="the file is gone"
  else
    unchanged=$((unchanged + 1))
  fi
  if [[ -n "$problem" ]]; then
    failures=$((failures + 1))
    echo "run $run (killed after ${wait_ms} ms): $problem" >&2
  fi
done

echo "crash_safety: $runs kills ($short short runs of 0-0.2 s, $long long runs of 0.4-3 s, $first_starts first starts)"
echo "crash_safety: $saved kills after this run's value was saved, $unchanged before it; $failures failures"
(( failures == 0 ))
