#!/usr/bin/env python3
"""Takes the screenshots of every screen shown in the README, through the headless driver.

Usage: docs/screenshots/take-screenshots.py [path/to/keyloom]  (default: build/keyloom)
Plays seeded games in a scratch data folder, so the pictures are the same on every run.
"""

import json
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
BINARY = Path(sys.argv[1] if len(sys.argv) > 1 else HERE.parent.parent / "build" / "keyloom")


class Driver:
    def __init__(self, data, *extra):
        self.process = subprocess.Popen([str(BINARY), "--headless", "--seed", "7", "--data-dir", data, *extra],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def state(self):
        self.send("state")
        return json.loads(self.process.stdout.readline())

    def shot(self, name):
        self.send(f"screenshot {HERE / name}")

    def tap(self, name):
        self.send(f"tap {name}")

    def wait(self, seconds):
        self.send(f"wait {seconds}")

    def play(self, word):
        self.send(f"type {word}")
        self.send("key Return")

    def close(self):
        self.send("quit")
        self.process.wait(timeout=60)


WRONG = ["crane", "slate", "pious", "dumpy", "vixen", "glyph", "jumbo"]


def wrong_guesses(solution, count):
    return [w for w in WRONG if w != solution][:count]


def play_to_summary(d, guesses):
    for guess in guesses:
        d.play(guess)
        d.wait(0.5)
    for _ in range(80):
        if d.state()["panel"] == "SummaryPanel":
            break
        d.wait(0.25)
    d.wait(4)  # past the new piece's banner


def daily_and_statistics():
    """The statistics screen empty and after games, the daily button before and after the day's
    game, and the share dialog; the date is pinned, the countdown is the time of the run."""
    with tempfile.TemporaryDirectory() as data:
        d = Driver(data, "--today", "2026-03-01")
        d.wait(4)
        d.shot("daily-before.png")
        d.tap("StatsButton")
        d.wait(1)
        d.shot("stats-empty.png")
        d.tap("StatsCloseButton")
        d.wait(1)
        d.tap("PlayButton")
        d.wait(1.5)
        d.tap("OkButton")
        d.wait(1)
        solution = d.state()["puzzle"]["solution"]
        play_to_summary(d, wrong_guesses(solution, 2) + [solution])
        d.tap("NextButton")
        d.wait(1.5)
        play_to_summary(d, [d.state()["puzzle"]["solution"]])
        d.tap("NextButton")
        d.wait(1.5)
        play_to_summary(d, wrong_guesses(d.state()["puzzle"]["solution"], 6))
        d.tap("QuitButton")
        d.wait(1.5)
        d.tap("DailyButton")
        d.wait(1.5)
        solution = d.state()["puzzle"]["solution"]
        play_to_summary(d, wrong_guesses(solution, 1) + [solution])
        d.tap("ShareButton")
        d.wait(1)
        d.shot("share-dialog.png")
        d.tap("OkButton")
        d.wait(1)
        d.tap("SummaryStatsButton")
        d.wait(1)
        d.shot("stats-after-games.png")
        d.tap("StatsCloseButton")
        d.wait(1)
        d.tap("QuitButton")
        d.wait(1.5)
        d.shot("daily-after.png")
        d.close()


def open_accessibility(d):
    d.wait(4)
    d.tap("SettingsButton")
    d.wait(1.5)
    d.tap("AccessibilityButton")
    d.wait(1)


def accessibility():
    """The accessibility settings, and a game after two guesses in each of their looks."""
    with tempfile.TemporaryDirectory() as data:
        d = Driver(data)
        open_accessibility(d)
        d.tap("ColorBlindToggle")
        d.wait(0.5)
        d.shot("a11y-settings.png")
        d.close()
    looks = [
        ("a11y-colour-blind.png", ["ColorBlindToggle"], False),
        ("a11y-marks.png", ["LetterCueToggle"], False),
        ("a11y-high-contrast.png", ["HighContrastToggle"], False),
        ("a11y-larger-text.png", ["TextSizeButton", "TextSizeButton"], False),
        ("a11y-help-colour-blind.png", ["ColorBlindToggle", "TextSizeButton"], True),
    ]
    for name, taps, help_dialog in looks:
        with tempfile.TemporaryDirectory() as data:
            d = Driver(data)
            open_accessibility(d)
            for control in taps:
                d.tap(control)
            d.tap("AccessibilityCloseButton")
            d.wait(1)
            d.tap("CloseButton")
            d.wait(1.5)
            d.send("start")
            d.wait(1)
            for guess in wrong_guesses(d.state()["puzzle"]["solution"], 2):
                d.play(guess)
                d.wait(0.5)
            if help_dialog:
                d.tap("GameHelpButton")
                d.wait(1)
            d.shot(name)
            d.close()


# The window shapes the layout is checked at: (file name stem, --window, --safe-area or None).
SHAPES = [
    ("phone-1080x1920", "1080x1920", None),
    ("phone-1080x2340", "1080x2340", None),
    ("notched-1080x2400", "1080x2400", "120,0,60,0"),
    ("tablet-1536x2048", "1536x2048", None),
    ("landscape-2340x1080", "2340x1080", None),
    ("desktop-1920x1080", "1920x1080", None),
]


def shapes():
    """The menu, a game and the summary at each window shape, as window-sized pictures."""
    for stem, window, safe in SHAPES:
        with tempfile.TemporaryDirectory() as data:
            extra = ["--window", window] + (["--safe-area", safe] if safe else [])
            d = Driver(data, *extra)
            d.wait(4)
            d.shot(f"shape-{stem}-menu.png")
            d.tap("PlayButton")
            d.wait(1.5)
            d.tap("OkButton")  # the first game opens the help by itself
            d.wait(1)
            solution = d.state()["puzzle"]["solution"]
            for guess in wrong_guesses(solution, 2):
                d.play(guess)
                d.wait(0.5)
            d.wait(2)
            d.shot(f"shape-{stem}-game.png")
            play_to_summary(d, [solution])
            d.shot(f"shape-{stem}-summary.png")
            d.close()


def main():
    with tempfile.TemporaryDirectory() as data:
        d = Driver(data)
        d.wait(4)
        d.shot("menu.png")
        d.tap("HelpButton")
        d.wait(1)
        d.shot("help.png")
        d.tap("OkButton")
        d.wait(1)
        d.tap("PlayButton")
        d.wait(1.5)
        d.tap("OkButton")  # the first game opens the help by itself
        d.wait(1)
        state = d.state()
        d.play("crane" if state["puzzle"]["solution"] != "crane" else "slate")
        d.wait(2)
        d.shot("game.png")
        # A refused guess: the banner with its reason, before its fade begins.
        d.play("qzxjv")
        d.wait(1)
        d.shot("refusal-banner.png")
        for _ in range(5):
            d.send("key Backspace")
        d.wait(3)
        d.tap("EscapeButton")
        d.wait(1)
        d.shot("abort-dialog.png")
        d.tap("NoButton")
        d.wait(1)
        # Win games until one unlocks a piece; the summary then shows it in its collection.
        for _ in range(12):
            solution = d.state()["puzzle"]["solution"]
            d.play(solution)
            d.wait(4)
            for _ in range(40):
                if d.state()["panel"] == "SummaryPanel":
                    break
                d.wait(0.25)
            state = d.state()
            if "New data acquired" in state["terminal"]["output"]:
                d.wait(1.6)
                d.shot("summary-new-piece.png")
                d.wait(2.4)
                d.shot("summary-after-new-piece.png")  # 4 s on: the banner has gone
                d.wait(0.6)
                d.shot("summary-feedback.png")
                break
            d.tap("NextButton")
            d.wait(1.5)
        d.tap("PositiveButton")
        d.wait(1)
        d.tap("QuitButton")
        d.wait(1.5)
        d.tap("CollectionButton")
        d.wait(1.5)
        d.shot("collection.png")
        d.tap("NextPageButton")
        d.wait(1)
        d.shot("collection-page-2.png")
        d.tap("HomeButton")
        d.wait(1.5)
        d.tap("SettingsButton")
        d.wait(1.5)
        d.shot("settings.png")
        d.tap("CreditsButton")
        d.wait(1)
        d.shot("credits.png")
        d.tap("CreditsCloseButton")
        d.wait(1)
        d.tap("SettingsVersion")
        d.wait(1)
        d.shot("copied-dialog.png")
        d.close()
    daily_and_statistics()
    shapes()
    accessibility()


if __name__ == "__main__":
    main()
