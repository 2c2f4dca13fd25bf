#!/usr/bin/env bash
# Builds the fuzzers with clang and libFuzzer and runs each for FUZZ_SECONDS (default 60),
# one after the other, or only those named as arguments (save_reader, preferences,
# remote_settings, card_content, script, language_file). Prints the executions, the coverage
# reached and any crash; exits 1 when a fuzzer found a crash. New inputs that reach more code are
# kept in build/fuzz/corpus/NAME, beside the committed seeds in fuzz/corpus/NAME.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-60}"
jobs="${FUZZ_JOBS:-$(nproc)}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "fuzz: FUZZ_SECONDS must be a whole number of seconds above 0, not \"$seconds\"" >&2
  exit 2
fi

all=(save_reader preferences remote_settings card_content script language_file)
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDR_BUILD_FUZZ=ON -DDR_BUILD_TESTS=OFF -DDR_BUILD_WINDOW=OFF >/dev/null
cmake --build build/fuzz -j "$jobs" --target $(printf "dr_fuzz_%s " "${all[@]}") >/dev/null

targets=("${@:-${all[@]}}")
failed=0
for name in "${targets[@]}"; do
  program="build/fuzz/fuzz/dr_fuzz_$name"
  if [ ! -x "$program" ]; then
    echo "fuzz: there is no fuzzer named \"$name\" (known: ${all[*]})" >&2
    exit 2
  fi
  found="build/fuzz/corpus/$name"
  artifacts="build/fuzz/crashes/$name/"
  mkdir -p "$found" "$artifacts"
  log="build/fuzz/$name.log"
  status=0
  "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$artifacts" -print_final_stats=1 "$found" "fuzz/corpus/$name" \
    >"$log" 2>&1 || status=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  cover=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo 0)
  features=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo 0)
  if [ "$status" -eq 0 ]; then
    echo "$name: ${runs} executions in ${seconds} s, coverage ${cover} edges, ${features} features, no crash"
  else
    failed=1
    echo "$name: CRASH after ${runs} executions (exit $status); input and log: $artifacts, $log"
    grep -m 3 -E 'ERROR|SUMMARY|==[0-9]+==' "$log" || true
  fi
done
exit "$failed"
