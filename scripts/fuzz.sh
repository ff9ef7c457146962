#!/usr/bin/env bash
# Runs every fuzz target for a given time, a few at a time, starting from the seed inputs in
# tests/fuzz/corpus/<target>/ (copied: the repository's seeds are never written to). Prints
# each target's executions and coverage; a crash leaves its reproducer in the work folder and
# makes the script fail. Keep a reproducer as a seed (tests/fuzz/corpus/<target>/) once mended.
#
#   scripts/fuzz.sh --minutes N [--jobs J] [--only NAME] [--work DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
minutes=1
jobs=3
only=""
work=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --minutes) minutes="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --only) only="$2"; shift 2 ;;
    --work) work="$2"; shift 2 ;;
    *) echo "usage: $0 --minutes N [--jobs J] [--only NAME] [--work DIR]" >&2; exit 2 ;;
  esac
done
build="$root/build-fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCARWASH_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "${CARWASH_JOBS:-4}" --target fuzz_all
work="${work:-$(mktemp -d /tmp/carwash-fuzz-XXXXXX)}"
mkdir -p "$work"
seconds=$((minutes * 60))

# The input size limit a target names for itself (// fuzz-max-len: N), else 65536.
max_len() {
  local source="$root/tests/fuzz/$1.cpp"
  local line=""
  [[ -f "$source" ]] && line="$(grep -m1 '^// fuzz-max-len:' "$source" || true)"
  [[ -n "$line" ]] && echo "${line##*: }" || echo 65536
}

run_one() {
  local name="$1" target="$build/fuzz/$1"
  local corpus="$work/$name/corpus" log="$work/$name/log"
  mkdir -p "$corpus" "$work/$name/crashes"
  [[ -d "$root/tests/fuzz/corpus/$name" ]] && cp -r "$root/tests/fuzz/corpus/$name/." "$corpus/"
  local status=0
  "$target" -max_total_time="$seconds" -max_len="$(max_len "$name")" -timeout=30 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/$name/crashes/" "$corpus" >"$log" 2>&1 || status=$?
  local stats execs cov
  stats="$(grep -E '^#[0-9]+.*(DONE|pulse|NEW|REDUCE|INITED)' "$log" | tail -1 || true)"
  execs="$(grep -m1 '^stat::number_of_executed_units' "$log" | awk '{print $2}' || true)"
  cov="$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$stats")"
  printf '%-22s execs %-10s cov %-6s corpus %-5s %s\n' "$name" "${execs:-?}" "${cov:-?}" \
    "$(ls "$corpus" | wc -l)" "$([[ $status == 0 ]] && echo ok || echo "FAILED (see $log)")"
  return $status
}

targets=()
for target in "$build"/fuzz/*_fuzz "$build"/fuzz/fuzz_*; do
  [[ -x "$target" ]] || continue
  name="$(basename "$target")"
  [[ -z "$only" || "$name" == "$only" ]] && targets+=("$name")
done
echo "fuzzing ${#targets[@]} targets for $minutes min each, $jobs at a time; work folder $work"
failed=0
running=0
for name in "${targets[@]}"; do
  run_one "$name" &
  running=$((running + 1))
  if (( running >= jobs )); then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while (( running > 0 )); do
  wait -n || failed=1
  running=$((running - 1))
done
exit $failed
