#!/usr/bin/env python3
"""Resident memory of the game in the window, at the menu and after a played session.

Two launches in the window under a virtual display, each in a fresh data folder: the menu, read
6 s after the first frame of a plain launch (as a player starts the game), and the session of
`memory_session.script` (beside this file; seed 5, the remote variables of
`memory_session.json`). Each `dump` of a script that follows a `# checkpoint: NAME` comment is a
point where the resident memory is read: VmRSS and VmHWM from /proc/PID/status and, from
/proc/PID/smaps, what the resident pages are:

  LLVM code        libLLVM, which the software GL driver loads to compile shaders (file-backed,
                   shared with every process that has it mapped)
  driver code      the GL driver and its loader libraries (file-backed)
  game code        the program itself (file-backed)
  other libraries  SDL, fonts, audio, C and C++ runtimes (file-backed)
  main heap        malloc's main arena: the game's objects and, because the game draws from the
                   main thread, the driver's textures, render targets and shader state
  thread arenas    malloc arenas of the driver's and the audio's threads
  large blocks     anonymous mappings: blocks malloc maps on their own, driver buffers
  stacks           the main thread's and the other threads' stacks
  JIT code         the compiled shaders (anonymous, executable)
  window picture   shared memory the X server shows
  other            everything else (vdso, small mappings)

Prints one table per checkpoint (median and range over the runs) and the floor beside it:
dr_bench_startup_window_floor (a window and one cleared frame) when it is built next to the
program, read the same way just before it quits. Needs xvfb-run.

  bench/resident_memory.py build/rel/app/deckrunner --runs 3
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
SCREEN = "540x960x24"
# Arenas of malloc's other threads are mapped at multiples of their largest size.
ARENA_ALIGNMENT = 64 << 20
CATEGORIES = ["LLVM code", "driver code", "game code", "other libraries", "main heap",
              "thread arenas", "large blocks", "stacks", "JIT code", "window picture", "other"]
DRIVER_FILES = ("swrast_dri", "libgallium", "libGL", "libglapi", "libEGL", "libGLX", "libdrm",
                "libxshmfence")
MENU_SCRIPT = """wait-real 6
# checkpoint: menu
dump game
wait-real 1
quit
"""


def read_mappings(pid):
    """Each mapping of the process: start, permissions, path and resident kB."""
    mappings = []
    header = re.compile(r"^([0-9a-f]+)-([0-9a-f]+) (\S+) \S+ \S+ \d+\s*(.*)$")
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            match = header.match(line)
            if match:
                mappings.append({"start": int(match[1], 16), "end": int(match[2], 16),
                                 "perm": match[3], "path": match[4].strip(), "rss": 0})
            elif line.startswith("Rss:") and mappings:
                mappings[-1]["rss"] = int(line.split()[1])
    return mappings


def category(mapping, previous, program):
    path, perm = mapping["path"], mapping["perm"]
    if "SYSV" in path or path.startswith("/dev/shm") or path.startswith("/memfd:"):
        return "window picture"
    if path.startswith("/"):
        name = os.path.basename(path)
        if "libLLVM" in name:
            return "LLVM code"
        if name.startswith(DRIVER_FILES):
            return "driver code"
        if os.path.realpath(path) == program:
            return "game code"
        return "other libraries"
    if path == "[heap]":
        return "main heap"
    if path.startswith("[stack"):
        return "stacks"
    if path:
        return "other"
    if "x" in perm:
        return "JIT code"
    if mapping["start"] % ARENA_ALIGNMENT == 0 and "rw" in perm:
        return "thread arenas"
    # A thread's stack sits right above its guard page.
    if (previous is not None and previous["perm"].startswith("---") and not previous["path"]
            and previous["end"] == mapping["start"]
            and previous["end"] - previous["start"] <= 64 << 10):
        return "stacks"
    return "large blocks"


def breakdown(pid, program):
    totals = dict.fromkeys(CATEGORIES, 0)
    previous = None
    for mapping in read_mappings(pid):
        totals[category(mapping, previous, program)] += mapping["rss"]
        previous = mapping
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            key, _, value = line.partition(":")
            if key in ("VmRSS", "VmHWM"):
                totals[key] = int(value.split()[0])
    return totals


def checkpoints(script):
    """Names of the checkpoint dumps, in order."""
    names, pending = [], None
    for line in script.read_text().splitlines():
        line = line.strip()
        if line.startswith("# checkpoint:"):
            pending = line.split(":", 1)[1].strip()
        elif pending and (line == "dump" or line.startswith("dump ")):
            names.append(pending)
            pending = None
    return names


def find_game(program, marker):
    """The pid of the game under xvfb-run: the process of `program` whose arguments name `marker`."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                args = f.read().split(b"\0")
        except OSError:
            continue
        if (args and os.path.realpath(args[0].decode(errors="replace")) == program
                and marker.encode() in args):
            return int(entry)
    return None


def run_once(program, script, names, extra):
    """Breakdowns at each checkpoint of one launch, by name."""
    folder = Path(tempfile.mkdtemp(prefix="dr-memory-"))
    try:
        marker = str(folder / "data")
        command = ["xvfb-run", "-a", "-s", f"-screen 0 {SCREEN}", program, "--script",
                   str(script), "--data-dir", marker] + extra
        game = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                text=True)
        found = {}
        pid = None
        for line in game.stdout:
            if not line.startswith("{") or len(found) == len(names):
                continue
            pid = pid or find_game(program, marker)
            if pid:
                found[names[len(found)]] = breakdown(pid, program)
        errors = game.stderr.read()
        code = game.wait()
        if code != 0 or len(found) != len(names):
            sys.exit(f"{script.name} ended with code {code} after {len(found)} of {len(names)} "
                     f"checkpoints:\n{errors.strip()[-2000:]}")
        return found
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def floor(program_dir):
    """VmHWM (kB) of the window floor next to the program, or None when it is not built."""
    floor_program = program_dir.parent / "bench" / "dr_bench_startup_window_floor"
    if not floor_program.exists():
        return None
    child = subprocess.Popen(["xvfb-run", "-a", "-s", f"-screen 0 {SCREEN}", str(floor_program)],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    peak, pid = None, None
    # The floor lives a fraction of a second: its peak is read as long as it is there.
    while child.poll() is None:
        pid = pid or find_game(str(floor_program.resolve()), str(floor_program))
        if pid:
            try:
                with open(f"/proc/{pid}/status") as status:
                    for line in status:
                        if line.startswith("VmHWM:"):
                            peak = int(line.split()[1])
            except OSError:
                pass
        time.sleep(0.005)
    return peak


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("program", help="the deckrunner program")
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--speed", type=float, default=3,
                        help="game speed of the session (default 3)")
    parser.add_argument("--script", type=Path, default=HERE / "memory_session.script")
    parser.add_argument("--remote-config", type=Path, default=HERE / "memory_session.json")
    args = parser.parse_args()
    if not shutil.which("xvfb-run"):
        sys.exit("xvfb-run is needed (package xvfb)")
    program = os.path.realpath(args.program)
    names = checkpoints(args.script)
    if not names:
        sys.exit(f"{args.script} has no '# checkpoint: NAME' before a dump")
    folder = Path(tempfile.mkdtemp(prefix="dr-memory-script-"))
    menu = folder / "menu.script"
    menu.write_text(MENU_SCRIPT)
    session_args = ["--seed", "5", "--speed", str(args.speed), "--remote-config",
                    str(args.remote_config)]
    runs = []
    try:
        for _ in range(max(1, args.runs)):
            run = run_once(program, menu, ["menu"], [])
            run.update(run_once(program, args.script, names, session_args))
            runs.append(run)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    names = ["menu"] + names
    floor_kb = floor(Path(program).parent)
    print(f"load: {os.getloadavg()[0]:.2f}  runs: {len(runs)}  program: {program}")
    if floor_kb:
        print(f"floor (a window and one cleared frame), VmHWM: {floor_kb / 1024:.1f} MB")
    for name in names:
        print(f"\n{name}")
        rows = ["VmRSS", "VmHWM"] + CATEGORIES
        for row in rows:
            values = [run[name][row] / 1024 for run in runs]
            spread = f"  ({min(values):.1f}-{max(values):.1f})" if len(values) > 1 else ""
            print(f"  {row:<16} {statistics.median(values):7.1f} MB{spread}")


if __name__ == "__main__":
    main()
