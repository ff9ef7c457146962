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
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  "$bin/carwash" "$services" "$@"
else
  echo "No display found: running the headless demo (screenshot in build/demo.png)."
  "$bin/carwash" --headless --frames 600 --screenshot "$root/build/demo.png" "$services" "$@"
fi
