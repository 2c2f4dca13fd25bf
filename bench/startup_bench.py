#!/usr/bin/env python3
"""Start-up of the game beside its floors, in one run.

Times, alternating, `deckrunner --version` (the cost of loading the program), a headless launch
to its first frame (`--headless --frames 1`), the same with a catalogue ten times as large, and,
when a display is there, the window's launch to its first presented frame (`--frames 1`) beside
dr_bench_startup_window_floor (SDL2 and OpenGL ES 3.0: a window, one cleared frame, quit) and the
window with the large catalogue. Every launch gets a fresh data folder. Prints one line per case
(median and spread of the wall time, median peak resident memory) and the ratios the targets
name. Run the window part under `xvfb-run -a -s "-screen 0 540x960x24"`.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def large_catalogue(assets: Path, into: Path, factor: int) -> Path:
    """A copy of the assets whose card types hold `factor` times as many cards (renamed copies)."""
    copy = into / "assets"
    shutil.copytree(assets, copy)
    cards = copy / "cards"
    catalogue = json.loads((cards / "catalogue.json").read_text())
    for name in catalogue["types"]:
        path = cards / name
        content = json.loads(path.read_text())
        original = content["cards"]
        grown = []
        for round_ in range(factor):
            for card in original:
                card = json.loads(json.dumps(card))
                card["id"] = len(grown)
                if round_:
                    card["cardName"] = f"{card['cardName']} {round_ + 1}"
                    for level in card["levels"]:
                        level["characterName"] = f"{level['characterName']} {round_ + 1}"
                grown.append(card)
        content["cards"] = grown
        path.write_text(json.dumps(content, indent=1))
    return copy


def launch(command, env):
    """Wall seconds and peak resident memory (MB) of one run of `command`."""
    start = time.perf_counter()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    _, status, usage = os.wait4(process.pid, 0)
    took = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    errors = process.stderr.read().decode(errors="replace")
    process.stderr.close()
    if process.returncode != 0:
        sys.exit(f"{' '.join(map(str, command))} failed ({process.returncode}): {errors}")
    return took, usage.ru_maxrss / 1024.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(ROOT / "build" / "bench"),
                        help="build folder with app/deckrunner and bench/ (Release)")
    parser.add_argument("--runs", type=int, default=15, help="launches of each case")
    parser.add_argument("--factor", type=int, default=10, help="size of the large catalogue")
    args = parser.parse_args()
    build = Path(args.build)
    game = build / "app" / "deckrunner"
    floor = build / "bench" / "dr_bench_startup_window_floor"
    if not game.exists():
        sys.exit(f"no {game}: build the deckrunner target in {build} first")
    window = bool(os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY"))
    if window and not floor.exists():
        sys.exit(f"no {floor}: build dr_bench_startup_window_floor in {build} first")

    with tempfile.TemporaryDirectory(prefix="deckrunner-startup-") as scratch:
        scratch = Path(scratch)
        large = large_catalogue(ROOT / "assets", scratch, args.factor)
        env = dict(os.environ)
        env.pop("DECKRUNNER_ASSETS_DIR", None)
        large_env = dict(env, DECKRUNNER_ASSETS_DIR=str(large))
        folders = iter(range(1 << 30))

        def data():
            return str(scratch / f"data-{next(folders)}")

        cases = {
            "version": lambda: launch([game, "--version"], env),
            "headless": lambda: launch(
                [game, "--headless", "--frames", "1", "--seed", "1", "--data-dir", data()], env),
            f"headless x{args.factor}": lambda: launch(
                [game, "--headless", "--frames", "1", "--seed", "1", "--data-dir", data()],
                large_env),
        }
        if window:
            cases.update({
                "window floor": lambda: launch([floor], env),
                "window": lambda: launch(
                    [game, "--frames", "1", "--seed", "1", "--data-dir", data()], env),
                f"window x{args.factor}": lambda: launch(
                    [game, "--frames", "1", "--seed", "1", "--data-dir", data()], large_env),
            })
        for run in cases.values():  # warm the file cache
            run()
        results = {name: [] for name in cases}
        for _ in range(args.runs):
            for name, run in cases.items():
                results[name].append(run())

    medians = {}
    for name, runs in results.items():
        seconds = sorted(r[0] * 1000 for r in runs)
        memory = statistics.median(r[1] for r in runs)
        medians[name] = (statistics.median(seconds), memory)
        print(f"{name:>14}: {medians[name][0]:7.1f} ms median "
              f"({seconds[0]:.1f} to {seconds[-1]:.1f}), {memory:6.1f} MB peak resident")
    head = medians["headless"]
    large_head = medians[f"headless x{args.factor}"]
    print(f"headless first frame / --version: {head[0] / medians['version'][0]:.2f} (target 3)")
    print(f"x{args.factor} catalogue, headless: start-up {100 * (large_head[0] / head[0] - 1):+.1f} %"
          f" (target under 25 %), memory {100 * (large_head[1] / head[1] - 1):+.1f} % "
          "(target under 20 %)")
    if window:
        win = medians["window"]
        large_win = medians[f"window x{args.factor}"]
        print(f"window first frame / floor: {win[0] / medians['window floor'][0]:.2f} (target 3)")
        print(f"x{args.factor} catalogue, window: start-up {100 * (large_win[0] / win[0] - 1):+.1f} %"
              f", memory {100 * (large_win[1] / win[1] - 1):+.1f} %")


if __name__ == "__main__":
    main()
