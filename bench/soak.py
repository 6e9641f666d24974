#!/usr/bin/env python3
"""Soak run: many games through one headless driver, watching memory and the preference store.

Usage: bench/soak.py [--binary build/keyloom] [--games 10000] [--sample-every 500] [--seed 1]

Plays wins, losses and aborts (the driver's abort and the on-screen LEAVE dialog), with trips
through the menu's screens between some games, all in one driver process at time scale 100.
Every --sample-every games it notes the driver's resident memory (VmRSS) and the size of the
preference store (preferences.db and its -wal and -shm). At the end it prints the samples, the
memory slope over the samples after the first (the first takes the warm-up), the speed, the
outcomes, and checks the statistics the store kept against the games played. Exits non-zero
when the driver dies, answers with an error or ends up somewhere the script did not expect.
"""

import argparse
import collections
import json
import os
import random
import sqlite3
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
STORE = "preferences.db"
STORE_FILES = (STORE, STORE + "-wal", STORE + "-shm")
# Polls a screen change this many frames at a time, and gives up after this many polls (a few
# hundred frames is already minutes of game time at time scale 100).
POLL_FRAMES = 4
MAX_POLLS = 500
SETTLE_FRAMES = 6


class Failure(Exception):
    pass


class Driver:
    """One keyloom --headless process, kept in lockstep: every batch of commands ends with
    `state`, and the one JSON line it prints is the batch's answer. Any error line fails."""

    def __init__(self, binary, data, seed):
        self.process = subprocess.Popen(
            [str(binary), "--headless", "--seed", str(seed), "--data-dir", str(data)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.last = None
        # The last batches and the states they brought, shown when something fails.
        self.history = collections.deque(maxlen=12)

    def run(self, *commands):
        try:
            self.process.stdin.write("".join(c + "\n" for c in commands) + "state\n")
            self.process.stdin.flush()
        except BrokenPipeError:
            raise Failure(f"the driver died (status {self.process.wait()}) before {commands}")
        line = self.process.stdout.readline()
        if not line:
            raise Failure(f"the driver died (status {self.process.wait()}) after {commands}")
        try:
            answer = json.loads(line)
        except ValueError:
            raise Failure(f"the driver answered {commands} with a line that is not JSON: {line!r}")
        if "error" in answer:
            raise Failure(f"the driver refused {commands}: {answer['error']}")
        self.last = answer
        brief = Brief(answer)
        if self.history and self.history[-1][1] == brief:
            self.history[-1] = (self.history[-1][0] + commands, brief)
        else:
            self.history.append((commands, brief))
        return answer

    def until(self, what, predicate):
        state = self.last
        for _ in range(MAX_POLLS):
            if predicate(state):
                return state
            state = self.run(f"frames {POLL_FRAMES}")
        raise Failure(f"never reached {what}; last state: {Brief(state)}")

    def tap(self, control):
        if control not in self.last["controls"]:
            raise Failure(f"'{control}' is not on screen; state: {Brief(self.last)}")
        return self.run(f"tap {control}")

    def rss_kb(self):
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        raise Failure("no VmRSS in /proc status")

    def quit(self):
        self.process.stdin.write("quit\n")
        self.process.stdin.close()
        status = self.process.wait(timeout=60)
        if status != 0:
            raise Failure(f"the driver exited with status {status}")


def Brief(state):
    if not state:
        return None
    return {"panel": state["panel"], "modal": state["modalTitle"], "puzzle": state["puzzle"],
            "terminal": state["terminal"], "log": state["log"],
            "printing": state["terminal"]["printing"],
            "controls": [c for c in state["controls"] if not c.startswith("Key")]}


def Quiet(state):
    # Nothing printing and nothing left of a menu button's command in the input: the menu
    # buttons type their command letter by letter, and a game started before the typing ends
    # gets the rest of the letters in its input.
    return not state["terminal"]["printing"] and state["terminal"]["input"] == ""


def FreshGame(state):
    puzzle = state["puzzle"]
    return (state["panel"] == "GamePanel" and state["modal"] is None and puzzle is not None
            and puzzle["status"] == "InProgress" and puzzle["tries"] == 0 and Quiet(state))


class Soak:
    def __init__(self, driver, words, rng):
        self.d = driver
        self.words = words
        self.rng = rng
        self.outcomes = {"win": 0, "loss": 0, "abort (driver)": 0, "abort (dialog)": 0}
        self.menuTrips = 0
        self.seen = set()

    def settle_into_game(self):
        """From wherever the last step left the game, waits for a new game to take input. The
        help opens by itself in the player's first game; it is closed."""
        for _ in range(MAX_POLLS):
            state = self.d.last
            if FreshGame(state):
                # Keys touched in the first frames after the screen comes up are dropped or
                # land on their neighbours while the keyboard slides in, as a finger's would.
                state = self.d.run(f"frames {SETTLE_FRAMES}")
                if FreshGame(state):
                    return state
            if state["modalTitle"] == "HELP" and "OkButton" in state["controls"]:
                self.d.tap("OkButton")
            else:
                self.d.run(f"frames {POLL_FRAMES}")
        raise Failure(f"no new game started; last state: {Brief(self.d.last)}")

    def guess(self, word):
        tries = self.d.last["puzzle"]["tries"]
        state = self.d.run(f"type {word}")
        if state["terminal"]["input"] != word.upper():
            raise Failure(f"typing '{word}' left '{state['terminal']['input']}' in the input; state: {Brief(state)}")
        state = self.d.run("key Return")
        # The guess is judged at once; the terminal then prints it.
        if state["puzzle"] is None or state["puzzle"]["tries"] != tries + 1:
            raise Failure(f"guess '{word}' was not counted; state: {Brief(state)}")
        return state

    def wrong_word(self, solution):
        while True:
            word = self.rng.choice(self.words)
            if word != solution:
                return word

    def to_summary(self):
        self.d.until("the summary screen", 
                     lambda s: s["panel"] == "SummaryPanel" and s["modal"] is None and not s["terminal"]["printing"])

    def leave_summary(self):
        # NEXT (after a win) or RETRY (after a loss) starts the next game; QUIT goes to the menu.
        if self.rng.random() < 0.8:
            self.d.tap("NextButton")
        else:
            self.d.tap("QuitButton")
            self.to_menu_and_play()

    def to_menu_and_play(self):
        self.d.until("the menu", lambda s: s["panel"] == "MenuPanel" and s["modal"] is None and "PlayButton" in s["controls"] and Quiet(s))
        if self.rng.random() < 0.3:
            self.menu_trip()
        if self.rng.random() < 0.5:
            self.d.tap("PlayButton")
        else:
            self.d.run("start")

    def menu_trip(self):
        """Opens the menu's screens and comes back: collection (both pages), settings with the
        credits, and the help. Each step waits for the button's typed command to finish."""
        self.menuTrips += 1
        steps = [
            ("CollectionButton", lambda s: s["panel"] == "CollectionPanel" and "NextPageButton" in s["controls"]),
            ("NextPageButton", lambda s: s["panel"] == "CollectionPanel"),
            ("HomeButton", lambda s: s["panel"] == "MenuPanel" and "SettingsButton" in s["controls"]),
            ("SettingsButton", lambda s: s["panel"] == "SettingsPanel" and "CreditsButton" in s["controls"]),
            ("CreditsButton", lambda s: "CreditsCloseButton" in s["controls"]),
            ("CreditsCloseButton", lambda s: "CloseButton" in s["controls"]),
            ("CloseButton", lambda s: s["panel"] == "MenuPanel" and "HelpButton" in s["controls"]),
            ("HelpButton", lambda s: s["modalTitle"] == "HELP" and "OkButton" in s["controls"]),
            ("OkButton", lambda s: s["panel"] == "MenuPanel" and s["modal"] is None and "PlayButton" in s["controls"]),
        ]
        for control, arrived in steps:
            self.d.tap(control)
            self.d.until(f"the screen after {control}", lambda s: arrived(s) and Quiet(s))

    def play_one(self):
        state = self.settle_into_game()
        solution = state["puzzle"]["solution"]
        self.seen.add(solution)
        roll = self.rng.random()
        if roll < 0.45:
            # A win, after up to two wrong guesses.
            for _ in range(self.rng.randrange(3)):
                self.guess(self.wrong_word(solution))
            state = self.guess(solution)
            if state["puzzle"]["status"] != "Solved":
                raise Failure(f"the solution did not win; state: {Brief(state)}")
            self.outcomes["win"] += 1
            self.to_summary()
            self.leave_summary()
        elif roll < 0.75:
            for _ in range(state["puzzle"]["maxTries"]):
                state = self.guess(self.wrong_word(solution))
            if state["puzzle"]["status"] != "MaxTriesReached":
                raise Failure(f"the tries did not run out; state: {Brief(state)}")
            self.outcomes["loss"] += 1
            self.to_summary()
            self.leave_summary()
        elif roll < 0.88:
            self.guess(self.wrong_word(solution))
            self.d.until("the guess printed", Quiet)
            self.d.tap("EscapeButton")
            self.d.until("the LEAVE dialog", lambda s: s["modal"] is not None and "YesButton" in s["controls"])
            if self.rng.random() < 0.25:
                # Changing one's mind first: No goes back to the game, which goes on.
                self.d.tap("NoButton")
                self.d.until("the game again", lambda s: s["modal"] is None and "EscapeButton" in s["controls"])
                self.d.tap("EscapeButton")
                self.d.until("the LEAVE dialog", lambda s: s["modal"] is not None and "YesButton" in s["controls"])
            self.d.tap("YesButton")
            self.outcomes["abort (dialog)"] += 1
            self.to_menu_and_play()
        else:
            if self.rng.random() < 0.5:
                self.guess(self.wrong_word(solution))
            self.d.run("abort")
            self.outcomes["abort (driver)"] += 1
            self.to_menu_and_play()


def StoreBytes(data):
    """Sizes of preferences.db, -wal and -shm."""
    return tuple((data / name).stat().st_size if (data / name).exists() else 0 for name in STORE_FILES)


def Slope(points):
    """Least-squares slope of (x, y) points."""
    n = len(points)
    if n < 2:
        return float("nan")
    mx = sum(x for x, _ in points) / n
    my = sum(y for _, y in points) / n
    sxx = sum((x - mx) ** 2 for x, _ in points)
    return sum((x - mx) * (y - my) for x, y in points) / sxx


def StoredOutcomes(data):
    """The outcome counts the game keeps, read from its store after it has quit."""
    with sqlite3.connect(f"file:{data / STORE}?mode=ro", uri=True) as db:
        row = db.execute("SELECT value FROM prefs WHERE key = 'TotalGamesByOutcome'").fetchone()
    return row[0] if row else None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=str(ROOT / "build" / "keyloom"))
    parser.add_argument("--games", type=int, default=10000)
    parser.add_argument("--sample-every", type=int, default=500)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()

    words = json.loads((ROOT / "assets" / "words" / "ValidationWordList.json").read_text())["words"]
    with tempfile.TemporaryDirectory(prefix="keyloom-soak-") as folder:
        data = Path(folder)
        driver = Driver(args.binary, data, args.seed)
        soak = Soak(driver, words, random.Random(args.seed))
        samples = []  # (games, rss KB, store bytes, seconds)
        try:
            driver.run("timescale 100")
            start = time.monotonic()
            samples.append((0, driver.rss_kb(), StoreBytes(data), 0.0))
            soak.to_menu_and_play()
            for game in range(1, args.games + 1):
                soak.play_one()
                if game % args.sample_every == 0 or game == args.games:
                    samples.append((game, driver.rss_kb(), StoreBytes(data), time.monotonic() - start))
            elapsed = time.monotonic() - start
            # The last game's summary or menu leads into one more game; it is left unplayed.
            driver.quit()
        except Failure as failure:
            print(f"soak: FAILED after {sum(soak.outcomes.values())} games: {failure}", file=sys.stderr)
            print("  the last commands and the states they brought:", file=sys.stderr)
            for commands, state in driver.history:
                print(f"    {list(commands)} -> {state}", file=sys.stderr)
            if driver.process.poll() is None:
                driver.process.kill()
            return 1

        print(f"soak ({args.games} games in one driver, seed {args.seed}, time scale 100)")
        print(f"  {'games':>6} {'VmRSS':>10} {'.db':>10} {'-wal':>10} {'-shm':>10} {'seconds':>8}")
        for games, rss, store, seconds in samples:
            print(f"  {games:>6} {rss:>7} KB" + "".join(f" {size / 1024:>7.1f} KB" for size in store) + f" {seconds:>8.1f}")
        after = [(g, r) for g, r, _, _ in samples[2:]] if len(samples) > 2 else []
        slope = Slope(after) * 1000
        print(f"  VmRSS slope after the first sample: {slope:+.1f} KB per 1,000 games "
              f"({len(after)} samples, games {after[0][0] if after else '-'} to {after[-1][0] if after else '-'})")
        print(f"  VmRSS first sample {samples[1][1]} KB, last {samples[-1][1]} KB; "
              f"store (all three files) first {sum(samples[1][2])} bytes, "
              f"last {sum(samples[-1][2])} bytes, largest {max(sum(s[2]) for s in samples)} bytes")
        print(f"  {elapsed:.1f} s, {args.games / elapsed:.1f} games/s")
        print("  outcomes: " + ", ".join(f"{k} {v}" for k, v in soak.outcomes.items()) +
              f"; menu trips {soak.menuTrips}; {len(soak.seen)} different passwords")

        stored = StoredOutcomes(data)
        print(f"  the store's TotalGamesByOutcome: {stored}")
        aborts = soak.outcomes["abort (driver)"] + soak.outcomes["abort (dialog)"]
        # The game left running at the quit is never finished, so it is not counted.
        expected = {"Solved": soak.outcomes["win"], "MaxTriesReached": soak.outcomes["loss"], "InProgress": aborts}
        if stored is None:
            print("soak: FAILED: the store has no TotalGamesByOutcome", file=sys.stderr)
            return 1
        counted = json.loads(stored)
        if counted != expected:
            print(f"soak: FAILED: the statistics say {counted}, the games played were {expected}", file=sys.stderr)
            return 1
        print("  statistics match the games played")
    return 0


if __name__ == "__main__":
    sys.exit(main())
