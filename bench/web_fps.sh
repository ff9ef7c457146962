#!/usr/bin/env bash
# Frames a second of the web build in headless Chromium held to a few CPUs (taskset), with our
# software renderer (what --renderer=auto picks there) and with WebGL (SwiftShader), in the
# menu and during the washing's drags of the play-through; prints both and their ratio (the
# WebGL run is the baseline of the same machine and moment).
#   bench/web_fps.sh [--cpus LIST] [--size WxH] [--build-web DIR]      (default 0,1 and 1280x720)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cpus="0,1" size="1280x720" web="$root/build-web"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --cpus) cpus="$2"; shift 2 ;;
    --size) size="$2"; shift 2 ;;
    --build-web) web="$2"; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}" CARWASH_BROWSER_CPUS="$cpus"
run() { # run NAME [ARGS...]: prints "menu drag" (frames a second; drag: the mean over the drags)
  local name="$1"; shift
  node "$root/tests/web/browser_play.mjs" --devserver "$root/build/bin/carwash-devserver" --page "$web/bin" \
    --scenario "$root/tools/devserver/data/scenario_no_ads.json" --script "$root/content/game/play_through.script" \
    --size "$size" --out "$out/$name" "$@" > "$out/$name.log"
  local menu drags
  menu=$(sed -n 's/^menu: \([0-9.]*\) frames a second/\1/p' "$out/$name.log")
  drags=$(sed -n 's/^during drags: \(.*\) frames a second/\1/p' "$out/$name.log")
  echo "$menu $(echo "$drags" | awk '{ s = 0; for (i = 1; i <= NF; ++i) s += $i; printf "%.1f", NF ? s / NF : 0 }')"
}
read -r soft_menu soft_drag < <(run software)
read -r gl_menu gl_drag < <(run webgl --args --renderer=gpu)
echo "headless Chromium on CPUs $cpus, $size, frames a second (menu / during drags):"
echo "  software renderer: $soft_menu / $soft_drag"
echo "  WebGL (SwiftShader): $gl_menu / $gl_drag"
awk -v a="$soft_menu" -v b="$gl_menu" -v c="$soft_drag" -v d="$gl_drag" \
  'BEGIN { printf "  ratio software / WebGL: %.2f (menu), %.2f (drags)\n", a / b, c / d }'
