#!/usr/bin/env python3
"""Starts the headless game on saves of long rows and prints what the start costs: wall and user time
and the peak resident size (/usr/bin/time), for a fresh game and for each COUNT of built hangars.

    bench/large_save_start.py [--bin DIR] [--source SAVE.json] [--cpu N] COUNT...

Each save is SOURCE's built hangars copied until the row has COUNT of them (bench/web/make_row_save.py),
written with DIR/tarnbolt-save. Without --source the patient bot plays three game hours first (seed 7)
and its save is the source. Each row is started three times, on a fresh copy of the save, for as many
game seconds as it takes to reach a point of the loading sequence (docs/startup.md):

    records read   0.9 s: the save read, nothing built yet
    row built      1.05 s: the hangars, tanks and trees made (step 2)
    loading ended  2.1 s: the loading panel gone, the first frame of play run

Each run also writes the save at its end and tears its scene down, which its figures include.
"""
import argparse
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

MAKE_ROW_SAVE = pathlib.Path(__file__).resolve().parent / "web" / "make_row_save.py"
POINTS = [("records read", "0.9"), ("row built", "1.05"), ("loading ended", "2.1")]
NOW = "2026-12-22T13:00:00"


def pinned(command, cpu):
    return (["taskset", "-c", str(cpu)] if cpu is not None else []) + command


def timed(command, cpu):
    """Runs the command; returns wall seconds, user seconds and peak resident kilobytes."""
    result = subprocess.run(["/usr/bin/time", "-f", "%e %U %M"] + pinned(command, cpu),
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        sys.exit(f"failed ({result.returncode}): {' '.join(command)}\n{result.stderr}")
    wall, user, kilobytes = result.stderr.strip().splitlines()[-1].split()
    return float(wall), float(user), int(kilobytes)


def source_save(args, work):
    """The source save as tarnbolt-save dumps it, in a file."""
    if args.source:
        return pathlib.Path(args.source)
    folder = work / "bot"
    folder.mkdir()
    subprocess.run([str(args.bin / "tarnbolt"), "--headless", "--bot", "patient", "--seed", "7", "--seconds", "10800",
                    "--now", "2026-12-22T10:00:00", "--culture", "en_US", "--data-dir", str(folder)],
                   check=True, stdout=subprocess.DEVNULL)
    dumped = work / "source.json"
    with open(dumped, "w") as out:
        subprocess.run([str(args.bin / "tarnbolt-save"), "dump", str(folder / "tarnbolt.bin")], check=True, stdout=out)
    return dumped


def row_save(source, count, args, work):
    """Writes the save of COUNT built hangars into a folder of its own and returns the folder."""
    folder = work / f"row{count}"
    folder.mkdir()
    written = work / "row.json"
    with open(written, "w") as out:
        subprocess.run([sys.executable, str(MAKE_ROW_SAVE), str(source), str(count)], check=True, stdout=out)
    subprocess.run([str(args.bin / "tarnbolt-save"), "write", str(written), str(folder / "tarnbolt.bin")], check=True)
    return folder


def start(folder, seconds, args, work):
    run = work / "run"
    shutil.rmtree(run, ignore_errors=True)
    if folder:
        shutil.copytree(folder, run)
    else:
        run.mkdir()
    return timed([str(args.bin / "tarnbolt"), "--headless", "--seconds", seconds, "--now", NOW, "--data-dir", str(run)],
                 args.cpu)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", type=pathlib.Path, default=pathlib.Path("build/release/bin"))
    parser.add_argument("--source", help="a save as tarnbolt-save dumps it, with built hangars and their tanks")
    parser.add_argument("--cpu", type=int, help="the core to pin each run to")
    parser.add_argument("counts", type=int, nargs="+")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="tarnbolt-large-save-") as name:
        work = pathlib.Path(name)
        source = source_save(args, work)
        print(f"{'row':>14} {'point':>14} {'wall s':>7} {'user s':>7} {'peak MB':>8} {'KB/hangar':>9}")
        _, _, fresh = start(None, POINTS[-1][1], args, work)
        print(f"{'fresh game':>14} {POINTS[-1][0]:>14} {'':>7} {'':>7} {fresh / 1024:8.1f}")
        for count in args.counts:
            folder = row_save(source, count, args, work)
            size = os.path.getsize(folder / "tarnbolt.bin") / 1e6
            for point, seconds in POINTS:
                wall, user, peak = start(folder, seconds, args, work)
                per_hangar = (peak - fresh) / count
                print(f"{f'{count} ({size:.1f} MB)':>14} {point:>14} {wall:7.2f} {user:7.2f} {peak / 1024:8.1f} "
                      f"{per_hangar:9.1f}")
            shutil.rmtree(folder)


if __name__ == "__main__":
    main()
