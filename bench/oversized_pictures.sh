#!/usr/bin/env bash
# Peak memory of the game fed pictures far larger than their use: every car's front layer as a
# 4096 x 4096 picture (played from the menu into the washing level), and every own-ad image of the
# services as a 4096 x 4096 16-bit picture (the menu with ads for 20 s). Prints, per case, the
# peak resident size, the lines that refused a picture and whether the game went on to the end.
#   bench/oversized_pictures.sh [--cores LIST] [--build DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cores="2" build="$root/build"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --cores) cores="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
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

cp -r "$build/assets" "$work/assets"
python3 - "$work" <<'EOF'
import struct, sys, zlib
def png(path, size, bits):
    # A flat colour: cheap to compress and to write, as costly as any other once decoded.
    px = (b"\x30\x80\xd0\xff" if bits == 8 else b"\x30\x00\x80\x00\xd0\x00\xff\xff")
    row = b"\x00" + px * size
    data = zlib.compress(row * size, 1)
    chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, bits, 6, 0, 0, 0))
                + chunk(b"IDAT", data) + chunk(b"IEND", b""))
png(sys.argv[1] + "/car.png", 4096, 8)
png(sys.argv[1] + "/ad.png", 4096, 16)
EOF

# start_server VAR ARGS...: the services on a free port (in VAR), as server_pid.
start_server() {
  local -n port_out="$1"
  shift
  "$bin/carwash-devserver" "$@" >"$work/server.txt" &
  server_pid=$!
  for _ in $(seq 1 100); do
    port_out="$(sed -n 's/^listening on 127.0.0.1:\([0-9]*\).*/\1/p' "$work/server.txt")"
    [[ -n "$port_out" ]] && return 0
    sleep 0.05
  done
  echo "the services did not start" >&2
  exit 1
}

# run NAME SCENARIO SCRIPT FRAMES: one headless run on the doctored assets.
run() {
  local name="$1" scenario="$2" script="$3" frames="$4"
  local args=(--port 0 --quiet --assets "$work/assets")
  [[ -n "$scenario" ]] && args+=(--scenario "$scenario")
  local port
  start_server port "${args[@]}"
  rm -rf "$work/data"
  local status=0
  CARWASH_ASSETS="$work/assets" CARWASH_DATA_DIR="$work/data" taskset -c "$cores" \
    /usr/bin/time -v -o "$work/time.txt" "$bin/carwash" --headless --script "$script" --frames "$frames" \
    "--services=http://127.0.0.1:$port" >"$work/log.txt" 2>&1 || status=$?
  kill "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
  server_pid=""
  echo "== $name"
  awk -F': ' '/Maximum resident/ { printf "peak rss: %.1f MiB\n", $2 / 1024 }' "$work/time.txt"
  echo "exit status: $status"
  grep -o "level Levels/[A-Za-z_]* at frame [0-9]*" "$work/log.txt" | sed 's/^/reached: /' || true
  grep "over its limit" "$work/log.txt" | sort | uniq -c | sed 's/^/refused: /' || true
}

for f in "$work"/assets/Images/Cars/v_*/v_front*.bytes; do cp "$work/car.png" "$f"; done
run "every car's front layer 4096x4096, menu to washing" "$root/tools/devserver/data/scenario_no_ads.json" \
  "$root/content/game/play_through.script" 2300
rm -rf "$work/assets/Images/Cars" && cp -r "$build/assets/Images/Cars" "$work/assets/Images/Cars"
for f in "$work"/assets/devserver/ads/*/*.png; do cp "$work/ad.png" "$f"; done
echo "# the menu, idle" > "$work/idle.script"
run "every own-ad image 4096x4096 at 16 bits, the menu with ads for 20 s" "" "$work/idle.script" 1200
