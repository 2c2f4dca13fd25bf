#!/bin/sh
# A balance lab stopped with Ctrl-C (SIGINT) ends its sessions, keeps the levels they finished in
# levels.csv and the summary, says so in lab.json and exits with 130.
#   simulate_stop.sh PROGRAM DATA
set -u
program=$1
data=$2
rm -rf "$data"
mkdir -p "$data"
echo '{}' >"$data/base.json"
"$program" simulate --variant "$data/base.json" --players 4 --levels 200 --jobs 2 \
  --out "$data/out" >"$data/stdout" 2>"$data/stderr" &
pid=$!
fail() {
  echo "$1" >&2
  cat "$data/stderr" >&2
  kill -KILL "$pid" 2>/dev/null
  exit 1
}
# Stopped once some levels are done.
waited=0
rows() { { wc -l <"$data/out/levels.csv"; } 2>/dev/null || echo 0; }
until [ "$(rows)" -ge 3 ]; do
  kill -0 "$pid" 2>/dev/null || fail "the lab ended before it played two levels"
  [ "$waited" -lt 1200 ] || fail "no two levels in 120 s"
  sleep 0.1
  waited=$((waited + 1))
done
kill -INT "$pid"
wait "$pid"
code=$?
[ "$code" -eq 130 ] || fail "exit code $code instead of 130"
rows=$(($(rows) - 1))
[ "$rows" -ge 2 ] || fail "only $rows rows were kept"
grep -q '"state": "stopped"' "$data/out/lab.json" || fail "lab.json does not say stopped"
[ "$(wc -l <"$data/out/summary.csv")" -ge 2 ] || fail "no summary of the levels done"
# Every session saved its progress as a normal quit does.
for save in "$data"/out/players/base/*/cardSave.save; do
  "$program" save check "$save" >/dev/null || fail "$save does not read"
done
exit 0
