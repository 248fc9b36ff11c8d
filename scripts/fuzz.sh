#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer) into build-fuzz/ and runs
# each for SECONDS (default 60) from its seed corpus in fuzz/corpus/<name>/. New inputs stay in
# build-fuzz/corpus/<name>/; a crash, hang or sanitizer report stops that target, leaves its input in
# build-fuzz/findings/ and makes the script fail. As many targets run at once as there are cores.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_data_file fuzz_profile fuzz_language fuzz_codecs fuzz_link fuzz_csv)

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQBH52_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]}"

mkdir -p build-fuzz/findings
# fuzz TARGET: runs one target for its time; its result line and, on a finding, its log's end go to
# build-fuzz/TARGET.result, and it fails on a finding.
fuzz() {
  local target="$1" name="${1#fuzz_}" start runs
  local corpus="build-fuzz/corpus/$name" log="build-fuzz/$1.log" result="build-fuzz/$1.result"
  mkdir -p "$corpus"
  start=$(date +%s)
  if ! build-fuzz/"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix=build-fuzz/findings/"$target"- "$corpus" fuzz/corpus/"$name" >"$log" 2>&1; then
    { echo "$target: FINDING (see $log and build-fuzz/findings/)"; tail -n 40 "$log"; } >"$result"
    return 1
  fi
  runs=$(grep -o 'number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  echo "$target: $(($(date +%s) - start)) s, $runs runs, corpus of $(find "$corpus" -type f | wc -l) inputs" >"$result"
}

# As many targets at a time as there are cores: each keeps one busy for its whole time.
failed=0
running=()
for target in "${targets[@]}"; do
  fuzz "$target" &
  running+=($!)
  if [ ${#running[@]} -ge "$(nproc)" ]; then
    wait "${running[0]}" || failed=1
    running=("${running[@]:1}")
  fi
done
for pid in "${running[@]}"; do
  wait "$pid" || failed=1
done
for target in "${targets[@]}"; do
  cat "build-fuzz/$target.result"
done
exit $failed
