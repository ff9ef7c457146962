#!/usr/bin/env bash
# The game in a web browser: sets up (Debian packages, the web build's libraries, built once
# into build-web/deps from Debian's source packages), builds the page into build-web/bin, then
# serves it with carwash-devserver on 127.0.0.1 and prints the address to open.
#   scripts/web.sh [--build-only] [--port N]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_only=0
port=0
while (( $# )); do
  case "$1" in
    --build-only) build_only=1 ;;
    --port) port="$2"; shift ;;
    *) echo "usage: scripts/web.sh [--build-only] [--port N]" >&2; exit 2 ;;
  esac
  shift
done
jobs="${CARWASH_JOBS:-$(nproc 2>/dev/null || echo 2)}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
"$root/scripts/setup.sh"
"$root/scripts/web_deps.sh" "$root/build-web/deps"
# The assets and the devserver come from the native build.
CARWASH_TARGETS="carwash_assets carwash-devserver" "$root/scripts/build.sh" "$root/build"
emcmake cmake -S "$root" -B "$root/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCARWASH_WEB_DEPS="$root/build-web/deps/prefix" -DCARWASH_WEB_ASSETS="$root/build/assets" >/dev/null
cmake --build "$root/build-web" -j "$jobs"
(( build_only )) && exit 0
echo "Open the address below in a browser; Ctrl+C stops the server."
exec "$root/build/bin/carwash-devserver" --web "$root/build-web/bin" --port "$port"
