#!/usr/bin/env python3
"""Takes the screenshots of hard mode, the result on the summary, the archive of past dailies and
the pieces by name, at the six window shapes the driver tests check.

Usage: docs/screenshots/take-extras.py [path/to/keyloom]  (default: build/keyloom)
Plays the daily of 2026-03-01 in hard mode on a scratch data folder for each shape.
"""

import json
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
BINARY = Path(sys.argv[1] if len(sys.argv) > 1 else HERE.parent.parent / "build" / "keyloom")

SHAPES = [
    ("phone-1080x1920", "1080x1920", "0,0,0,0"),
    ("phone-1080x2340", "1080x2340", "0,0,0,0"),
    ("notched-1080x2400", "1080x2400", "120,0,60,0"),
    ("tablet-1536x2048", "1536x2048", "0,0,0,0"),
    ("landscape-2340x1080", "2340x1080", "0,0,0,0"),
    ("desktop-1920x1080", "1920x1080", "0,0,0,0"),
]


class Driver:
    def __init__(self, data, *extra):
        self.process = subprocess.Popen([str(BINARY), "--headless", "--seed", "7", "--data-dir", data, *extra],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def send(self, *lines):
        for line in lines:
            self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def state(self):
        self.send("state")
        while True:
            answer = json.loads(self.process.stdout.readline())
            if "frame" in answer:
                return answer

    def shot(self, name):
        self.send(f"screenshot {HERE / name}")

    def guess(self, word):
        self.send(f"type {word}", "key Return", "wait 0.5")

    def close(self):
        self.send("quit")
        self.process.wait(timeout=60)


def take(shape, window, insets):
    with tempfile.TemporaryDirectory() as data:
        d = Driver(data, "--today", "2026-03-01", "--window", window, "--safe-area", insets)
        prefix = f"extras-{shape}"
        d.send("frames 2", "tap SettingsButton", "wait 1", "tap HardModeToggle", "frames 1")
        d.shot(f"{prefix}-settings-hard.png")
        d.send("tap CloseButton", "wait 1", "tap DailyButton", "wait 1.5", "tap OkButton", "wait 0.5")
        # The password of day 59 is REHAB: CRANE finds R, A and E, PIOUS drops them.
        d.guess("crane")
        d.send("type pious", "key Return", "frames 20")
        d.shot(f"{prefix}-hard-refusal.png")
        d.send(*["key Backspace"] * 5)
        d.guess("bread")
        d.guess("rehab")
        d.send("wait 15")
        d.shot(f"{prefix}-summary-result.png")
        d.send("tap ArchiveButton", "wait 1")
        d.shot(f"{prefix}-archive.png")
        d.send("tap ArchiveNextButton", "wait 1")
        d.shot(f"{prefix}-archive-page-2.png")
        d.send("tap ArchiveCloseButton", "wait 1", "tap SummaryStatsButton", "wait 1")
        d.shot(f"{prefix}-stats-hard.png")
        d.send("tap StatsCloseButton", "wait 1", "tap QuitButton", "wait 1", "tap CollectionButton", "wait 2")
        d.shot(f"{prefix}-collection-names.png")
        # The piece the game won: the one whose detail says when.
        for number in range(1, 10):
            d.send(f"tap Piece{number}", "wait 1")
            if any(text.startswith("won on") for text in d.state()["texts"]):
                d.shot(f"{prefix}-piece-detail.png")
                break
            d.send("tap PieceDetailCloseButton", "wait 1")
        d.close()


def main():
    for shape, window, insets in SHAPES:
        take(shape, window, insets)
        print("took", shape)


if __name__ == "__main__":
    main()
