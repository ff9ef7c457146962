#!/usr/bin/env bash
# How soon the game shows a picture after launch, in a window: runs of 1, 2, 3, ... frames, each
# keeping its last frame, until one is not blank; prints that frame and the wall time of that
# whole run (launch to exit, so an upper bound of the time to the picture).
#   bench/first_picture.sh DISPLAY [--cores LIST] [--build DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
display="${1:?usage: bench/first_picture.sh DISPLAY [--cores LIST] [--build DIR]}"
shift
cores="2" build="$root/build"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --cores) cores="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export DISPLAY="$display" SDL_AUDIODRIVER=dummy CARWASH_DATA_DIR="$work/data"

# The share of the picture's pixels that are not black.
lit() {
  python3 - "$1" <<'EOF'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
pos, idat, w, h = 8, b"", 0, 0
while pos < len(data):
    n = struct.unpack(">I", data[pos:pos + 4])[0]
    kind = data[pos + 4:pos + 8]
    if kind == b"IHDR":
        w, h = struct.unpack(">II", data[pos + 8:pos + 16])
    elif kind == b"IDAT":
        idat += data[pos + 8:pos + 8 + n]
    pos += 12 + n
raw, stride, prev, lit = zlib.decompress(idat), w * 4, bytearray(w * 4), 0
for y in range(h):
    f, row = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = row[i - 4] if i >= 4 else 0
        b, c = prev[i], (prev[i - 4] if i >= 4 else 0)
        if f == 1: row[i] = (row[i] + a) & 255
        elif f == 2: row[i] = (row[i] + b) & 255
        elif f == 3: row[i] = (row[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    lit += sum(1 for x in range(0, stride, 4) if max(row[x:x + 3]) > 24)
    prev = row
print("%.3f" % (lit / max(1, w * h)))
EOF
}

for frames in $(seq 1 60); do
  start=$(date +%s.%N)
  taskset -c "$cores" "$build/bin/carwash" --size 320x180 --frames "$frames" --screenshot "$work/shot.png" \
    --services=http://127.0.0.1:9 >"$work/log.txt" 2>&1
  end=$(date +%s.%N)
  share="$(lit "$work/shot.png")"
  if awk -v s="$share" 'BEGIN { exit !(s > 0.2) }'; then
    awk -v f="$frames" -v a="$start" -v b="$end" -v s="$share" \
      'BEGIN { printf "first picture: frame %d (%.0f%% of its pixels lit); that run took %.3f s from launch to exit\n", f, s * 100, b - a }'
    exit 0
  fi
done
echo "no picture within 60 frames"
exit 1
