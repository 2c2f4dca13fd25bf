#!/bin/sh
# A headless run ended by SIGTERM quits as the game would: the session's closing analytics event
# is in the log and the exit code is 128 + 15.
#   quit_on_signal.sh PROGRAM DATA_DIR SCRIPT
set -u
program=$1
data=$2
script=$3

fail() {
  echo "$1" >&2
  echo "--- standard error of the run:" >&2
  cat "$data.err" >&2
  if [ -f "$data/analytics.jsonl" ]; then
    echo "--- analytics log:" >&2
    cat "$data/analytics.jsonl" >&2
  fi
  exit 1
}

rm -rf "$data"
mkdir -p "$data"
"$program" --headless --seed 3 --data-dir "$data" --script "$script" >"$data.out" 2>"$data.err" &
pid=$!

# The session has begun once its start is in the analytics log.
waited=0
until grep -q '"Session:1:Started"' "$data/analytics.jsonl" 2>/dev/null; do
  kill -0 "$pid" 2>/dev/null || fail "the run ended before its session started"
  [ "$waited" -lt 1200 ] || { kill -KILL "$pid"; fail "the session did not start in 120 s"; }
  sleep 0.1
  waited=$((waited + 1))
done

kill -TERM "$pid"
waited=0
while kill -0 "$pid" 2>/dev/null; do
  [ "$waited" -lt 600 ] || { kill -KILL "$pid"; fail "the run went on 60 s after SIGTERM"; }
  sleep 0.1
  waited=$((waited + 1))
done
wait "$pid"
code=$?

[ "$code" -eq 143 ] || fail "the run ended with exit code $code, expected 143"
grep -q '"Session:1:Played"' "$data/analytics.jsonl" || fail "the session's closing event is missing"
exit 0
