#!/usr/bin/env python3
"""How long the archive of past dailies takes to open and to turn a page with a year of days kept.

Usage: bench/archive_open.py [--binary build/keyloom] [--repeats 50]

Fills a scratch store with the outcomes of 365 played days (won, lost and left, some hard) and
runs one headless driver on 2027-01-01 (day 365). Each repeat opens the archive from the
statistics screen and turns to the next page, one frame each, and times the driver's answer to the
`state` that follows; the same script without the archive gives the cost of a frame and a state
alone, which is taken off. Prints the median and the slowest of each, in milliseconds.
"""

import argparse
import json
import sqlite3
import statistics
import subprocess
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def outcomes(days):
    entries = []
    for day in range(days):
        result = ["{}/6".format(day % 6 + 1), "X/6", "-"][day % 3]
        entries.append(f"{day}:{result}{'*' if day % 5 == 0 else ''}")
    return ",".join(entries)


class Driver:
    def __init__(self, binary, data):
        self.process = subprocess.Popen([str(binary), "--headless", "--data-dir", data, "--today", "2027-01-01"],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def timed(self, *commands):
        start = time.perf_counter()
        for command in commands:
            self.process.stdin.write(command + "\n")
        self.process.stdin.write("state\n")
        self.process.stdin.flush()
        while True:
            answer = json.loads(self.process.stdout.readline())
            if "frame" in answer:
                return (time.perf_counter() - start) * 1000, answer
            raise RuntimeError(answer)

    def close(self):
        self.process.stdin.write("quit\n")
        self.process.stdin.flush()
        self.process.wait(timeout=60)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default=ROOT / "build" / "keyloom")
    parser.add_argument("--repeats", type=int, default=50)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as data:
        # The first run makes the store; the outcomes go in between runs.
        Driver(args.binary, data).close()
        with sqlite3.connect(Path(data) / "preferences.db") as db:
            db.execute("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES('DailyOutcomes', 3, ?)", (outcomes(365),))
            db.execute("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES('DailyPlayedDays', 3, '0-364')")
        d = Driver(args.binary, data)
        d.timed("frames 2", "tap StatsButton", "wait 1")
        opening, turning, baseline = [], [], []
        for _ in range(args.repeats):
            baseline.append(d.timed("frames 1")[0])
            ms, state = d.timed("tap ArchiveButton")
            assert state["panel"] == "ArchivePanel", state["panel"]
            opening.append(ms)
            d.timed("wait 0.5")
            ms, state = d.timed("tap ArchiveNextButton")
            assert "PAGE 2/" in " ".join(state["texts"]), state["texts"]
            turning.append(ms)
            d.timed("tap ArchiveCloseButton", "wait 1")
        d.close()
    base = statistics.median(baseline)
    print(f"a frame and a state alone: median {base:.2f} ms")
    for name, samples in (("opening the archive", opening), ("turning a page", turning)):
        print(f"{name} with 365 days: median {statistics.median(samples) - base:.2f} ms more, slowest {max(samples) - base:.2f} ms more")


if __name__ == "__main__":
    main()
