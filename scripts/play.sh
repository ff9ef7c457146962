#!/usr/bin/env bash
# Sets everything up, builds, starts the local service stand-in and runs the game:
# in a window where there is a display, as the headless demo where there is none.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build"
bin="$root/build/bin"
server_pid=""
if [[ -x "$bin/carwash-devserver" ]]; then
  "$bin/carwash-devserver" --port "${CARWASH_DEVSERVER_PORT:-8917}" --quiet &
  server_pid=$!
  trap '[[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null || true' EXIT
fi
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  "$bin/carwash" "$@"
else
  echo "No display found: running the headless demo (screenshot in build/demo.png)."
  "$bin/carwash" --headless --frames 600 --screenshot "$root/build/demo.png" "$@"
fi
