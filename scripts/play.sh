#!/usr/bin/env bash
# Sets everything up, builds, starts the local service stand-in and runs the game:
# in a window where there is a display, as the headless demo where there is none.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
# Only what it runs: the game, the service stand-in and the assets (no tests).
CARWASH_TARGETS="carwash carwash-devserver carwash_assets" "$root/scripts/build.sh" "$root/build"
bin="$root/build/bin"
port="${CARWASH_DEVSERVER_PORT:-8917}"
server_pid=""
if [[ -x "$bin/carwash-devserver" ]]; then
  "$bin/carwash-devserver" --port "$port" --quiet &
  server_pid=$!
  trap '[[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null || true' EXIT
fi
services="--services=http://127.0.0.1:$port"
# The script's last frame, plus a little time for the last level to settle.
play_through_frames() {
  awk '$1 ~ /^[0-9]+$/ && $1 > n { n = $1 } END { print n + 240 }' "$root/content/game/play_through.script"
}
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  "$bin/carwash" "$services" "$@"
else
  echo "No display found: playing the game headless from a touch script (about a minute and a half)."
  "$bin/carwash" --headless --script "$root/content/game/play_through.script" --frames "$(play_through_frames)" \
    --shots="$root/build" "$services" "$@"
fi
