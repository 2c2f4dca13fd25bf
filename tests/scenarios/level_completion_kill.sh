#!/bin/sh
# A run killed (SIGKILL) at any moment of a level's end leaves a save that loads and holds the
# state from before the sale or from after it, never a part: the level number and the money move
# together.
#   level_completion_kill.sh PROGRAM SCENARIOS DATA
set -u
program=$1
scenarios=$2
data=$3
settings="--headless --seed 5 --speed 3 --remote-config $scenarios/level_completion.json"

fail() {
  echo "$1" >&2
  for f in "$data"/*.out "$data"/*.err; do
    [ -f "$f" ] && { echo "--- $f:" >&2; tail -c 3000 "$f" >&2; }
  done
  exit 1
}

# The level number and the money of a dump line or of `save check`'s summary.
level_of_dump() { sed -n 's/.*"game":{[^}]*"levelNo":\([0-9]*\).*/\1/p' "$1" | tail -n 1; }
money_of_dump() { sed -n 's/.*"game":{[^}]*"currency":\([0-9.e+-]*\).*/\1/p' "$1" | tail -n 1; }
level_of_save() { echo "$1" | sed -n 's/.*: level \([0-9]*\),.*/\1/p'; }
money_of_save() { echo "$1" | sed -n 's/.*, currency \([0-9.e+-]*\),.*/\1/p'; }
same_number() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 == b + 0) }'; }

rm -rf "$data"
mkdir -p "$data/prepared"
"$program" $settings --data-dir "$data/prepared" \
  --script "$scenarios/runner_prepare_save.script" >"$data/prepare.out" 2>"$data/prepare.err" ||
  fail "the first launch failed"
"$program" save rewrite "$data/prepared/cardSave.save" --level 5 --money 500 >/dev/null 2>&1 ||
  fail "save rewrite failed"

# The script of one moment: it plays the level to its end, sells, and dumps the game state when
# the moment has come; the run is killed as soon as that line is out.
# The run picks up a hand skin on the way; its keep offer comes after the sale and is let go.
lose_skin() {
  echo 'wait 1'
  echo 'tap Skins Canvas/Skin Keep Offer/Skin Keep Offer Card/Skin Lose Button'
}

write_script() {
  {
    echo 'wait-scene "Runner Scene" 10'
    echo 'wait 1.5'
    echo 'touch 540 1500'
    echo 'release'
    echo 'wait 28'
    case $1 in
      choice) ;;
      *)
        echo 'tap Main Canvas/Eol Panel/Sell Rv Panel/Multiplier Wheel/Claim Button'
        case $1 in
          tap+*) echo "frames ${1#tap+}" ;;
          won) lose_skin; echo 'wait 4' ;;
          next)
            lose_skin
            echo 'wait 4'
            echo 'tap Main Canvas/Winning Panel/Card/Card Face/Winning Panel Button'
            echo 'wait-scene "Runner Scene" 10'
            ;;
        esac
        ;;
    esac
    echo 'dump game'
    echo 'wait-real 600'
  } >"$2"
}

# Plays up to the moment and kills the run there; leaves its data folder in $data/$1.
kill_at() {
  rm -rf "$data/$1"
  cp -r "$data/prepared" "$data/$1"
  write_script "$1" "$data/$1.script"
  "$program" $settings --data-dir "$data/$1" --script "$data/$1.script" \
    >"$data/$1.out" 2>"$data/$1.err" &
  pid=$!
  waited=0
  until grep -q '^{' "$data/$1.out" 2>/dev/null; do
    kill -0 "$pid" 2>/dev/null || fail "$1: the run ended before its moment"
    [ "$waited" -lt 1800 ] || { kill -KILL "$pid"; fail "$1: the moment did not come in 180 s"; }
    sleep 0.1
    waited=$((waited + 1))
  done
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null
}

# The sale as a whole: after it the level is 6 and the money what the won level shows.
kill_at won
after_level=$(level_of_dump "$data/won.out")
after_money=$(money_of_dump "$data/won.out")
[ "$after_level" = 6 ] || fail "won: the level after the sale is '$after_level', expected 6"
[ -n "$after_money" ] || fail "won: no money in the dump"

for moment in choice tap+0 tap+1 won next; do
  [ "$moment" = won ] || kill_at "$moment"
  summary=$("$program" save check "$data/$moment/cardSave.save") ||
    fail "$moment: the save does not load: $summary"
  level=$(level_of_save "$summary")
  money=$(money_of_save "$summary")
  case $moment in
    choice)
      [ "$level" = 5 ] || fail "$moment: the save holds level $level before the sale: $summary"
      same_number "$money" "$after_money" &&
        fail "$moment: the save holds the sale's money without the next level: $summary"
      ;;
    *)
      [ "$level" = 6 ] || fail "$moment: the save holds level $level after the sale: $summary"
      same_number "$money" "$after_money" ||
        fail "$moment: the save holds money $money with level 6, expected $after_money: $summary"
      ;;
  esac
  echo "$moment: $summary"
done
exit 0
