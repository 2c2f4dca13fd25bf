#!/usr/bin/env python3
"""Plays many levels by autoplay and checks the game after every level.

    tools/soak.py [--levels N] [--speed X] [--seed S] [--program PATH] [--data-dir DIR]

After each level line of the autoplay it checks that the level number rose by one, that money
and gems are finite and not negative, that the save file reads (`deckrunner save check`) and
holds the same level, and at the end that the resident memory of the game stopped growing.
Prints one summary line; exits 0 when every check held, 1 otherwise, 2 for a bad argument.
"""

import argparse
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def resident_kib(pid):
    try:
        with open(f"/proc/{pid}/status", encoding="ascii") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def saved_level(program, save_file):
    check = subprocess.run([program, "save", "check", save_file], capture_output=True, text=True)
    if check.returncode != 0:
        return None, check.stdout.strip() + check.stderr.strip()
    found = re.search(r"level (\d+)", check.stdout)
    return (int(found.group(1)) if found else None), check.stdout.strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels", type=int, default=1000)
    parser.add_argument("--speed", type=float, default=1000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--program", default=os.path.join(ROOT, "build/release/app/deckrunner"))
    parser.add_argument("--data-dir", help="data folder to play in (default: a new temporary one)")
    args = parser.parse_args()
    if args.levels < 1 or not 0.001 <= args.speed <= 1000:
        parser.error("--levels must be at least 1 and --speed from 0.001 to 1000")
    if not os.access(args.program, os.X_OK):
        parser.error(f"there is no program at {args.program} (build it with `make build`)")

    data = args.data_dir or tempfile.mkdtemp(prefix="deckrunner-soak-")
    save_file = os.path.join(data, "cardSave.save")
    command = [args.program, "--headless", "--autoplay", str(args.levels), "--speed",
               str(args.speed), "--seed", str(args.seed), "--data-dir", data]
    started = time.monotonic()
    game = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    failures = []
    levels = 0
    previous_level = None
    memory = []
    for line in game.stdout:
        try:
            result = json.loads(line)
        except ValueError:
            continue
        levels += 1
        memory.append(resident_kib(game.pid))
        after = result.get("levelAfter", result.get("level"))
        money, gems = result.get("money"), result.get("gems", 0)
        if previous_level is not None and "levelAfter" in result and after != previous_level + 1:
            failures.append(f"level {levels}: the level number went from {previous_level} to {after}")
        for name, value in (("money", money), ("gems", gems)):
            if not isinstance(value, (int, float)) or not math.isfinite(value) or value < 0:
                failures.append(f"level {levels}: {name} is {value!r}")
        level_on_disk, check = saved_level(args.program, save_file)
        if level_on_disk is None:
            failures.append(f"level {levels}: the save does not read: {check}")
        elif "levelAfter" in result and level_on_disk != after:
            failures.append(f"level {levels}: the save holds level {level_on_disk}, the game {after}")
        previous_level = after
        if len(failures) > 20:
            game.kill()
            break
    code = game.wait()
    wall = time.monotonic() - started
    peak_kib = max(memory, default=0)
    if code != 0:
        failures.append(f"the game ended with exit code {code}")
    if levels < args.levels and code == 0:
        failures.append(f"only {levels} of {args.levels} levels were played")
    # Memory may settle over the first tenth of the run; after that it must stay flat.
    if len(memory) >= 20:
        settled = memory[len(memory) // 10]
        if memory[-1] > settled * 1.10 + 16 * 1024:
            failures.append(f"resident memory kept growing: {settled} KiB at level "
                            f"{len(memory) // 10}, {memory[-1]} KiB at the end")
    summary = {"levels": levels, "wallSeconds": round(wall, 2),
               "levelsPerSecond": round(levels / wall, 2) if wall > 0 else None,
               "secondsPerLevel": round(wall / levels, 3) if levels else None,
               "peakResidentMiB": round(peak_kib / 1024, 1), "failures": len(failures)}
    print(json.dumps(summary))
    for failure in failures:
        print("soak: " + failure, file=sys.stderr)
    if not args.data_dir:
        shutil.rmtree(data, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
