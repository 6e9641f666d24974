#!/usr/bin/python3
"""Takes the README's pictures of the text terminal (`keyloom --tui`): the game played in a
detached tmux session, each screen captured with its colours and drawn by tools/tui-picture.

Usage: docs/screenshots/take-tui-screenshots.py [path/to/keyloom]  (default: build/keyloom)
Plays in scratch data folders; the passwords are read from the log the game keeps there.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "docs", "screenshots")
PICTURE = os.path.join(ROOT, "tools", "tui-picture")


class Terminal:
    def __init__(self, binary, data, columns, rows, extra=()):
        self.socket = "keyloom-shots-%d-%d" % (os.getpid(), columns * 1000 + rows + len(extra))
        self.data = data
        self.columns = columns
        command = ["env", "COLORTERM=truecolor", "LANG=C.UTF-8", "TERM=screen-256color", binary, "--tui", "--data-dir", data,
                   "--assets-dir", os.path.join(ROOT, "assets"), *extra]
        self.tmux("new-session", "-d", "-x", str(columns), "-y", str(rows), " ".join(command))
        self.tmux("set-option", "-g", "set-clipboard", "on")

    def tmux(self, *arguments):
        return subprocess.run(["tmux", "-f", "/dev/null", "-L", self.socket, *arguments], check=False, capture_output=True,
                              text=True).stdout

    def capture(self):
        return self.tmux("capture-pane", "-e", "-p", "-N")

    def text(self):
        return self.tmux("capture-pane", "-p")

    def wait(self, words, seconds=10):
        for _ in range(seconds * 10):
            if words in self.text():
                return
            time.sleep(0.1)
        raise RuntimeError("no %r on the screen:\n%s" % (words, self.text()))

    def settle(self):
        """Until two captures alike: fades done."""
        last = None
        for _ in range(50):
            now = self.capture()
            if now == last:
                return
            last = now
            time.sleep(0.15)

    def type(self, text, enter=True):
        self.tmux("send-keys", "-l", text)
        if enter:
            self.tmux("send-keys", "Enter")

    def key(self, name):
        self.tmux("send-keys", name)

    def click(self, words):
        for row, line in enumerate(self.text().split("\n")):
            column = line.find(words)
            if column >= 0:
                at = lambda v: chr(33 + v)
                x = column + len(words) // 2
                self.tmux("send-keys", "-l", "\x1b[M " + at(x) + at(row))
                self.tmux("send-keys", "-l", "\x1b[M#" + at(x) + at(row))
                return
        raise RuntimeError("no %r to click:\n%s" % (words, self.text()))

    def solution(self):
        for _ in range(100):
            try:
                with open(os.path.join(self.data, "tui.log"), encoding="utf-8") as log:
                    found = re.findall(r"Word: ([a-z]{5})", log.read())
                if found:
                    return found[-1]
            except FileNotFoundError:
                pass
            time.sleep(0.1)
        raise RuntimeError("no password in the log")

    def shoot(self, name):
        self.settle()
        path = os.path.join(OUT, "tui-%s.png" % name)
        subprocess.run([PICTURE, "-", path, str(self.columns)], input=self.capture(), text=True, check=True)
        print(path)

    def close(self):
        self.tmux("kill-server")


def first_game(terminal):
    """From the menu into the first game, its help closed with Return."""
    terminal.type("play")
    terminal.wait("How to play?")
    terminal.settle()
    return terminal


def wrong_word(solution):
    for word in ("crane", "mouse", "plant"):
        if word != solution:
            return word
    return "ghost"


def main(argv):
    binary = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(ROOT, "build", "keyloom"))
    scratch = tempfile.mkdtemp(prefix="keyloom-tui-shots-")
    try:
        terminal = Terminal(binary, os.path.join(scratch, "a"), 80, 30)
        terminal.wait("Awaiting command")
        terminal.shoot("menu")
        first_game(terminal)
        terminal.shoot("help")
        terminal.key("Enter")
        terminal.wait("Tries: 6")
        solution = terminal.solution()
        terminal.type(wrong_word(solution))
        terminal.wait("Tries: 5")
        terminal.type(solution[:3], enter=False)
        time.sleep(1)
        terminal.shoot("game")
        terminal.type(solution[3:])
        terminal.wait("SHARE", 40)
        terminal.wait("RATE THIS", 40)
        terminal.shoot("summary")
        # The summary takes touches once it has come in.
        for _ in range(5):
            terminal.click("SHARE")
            try:
                terminal.wait("Sent to the terminal", 3)
                break
            except RuntimeError:
                pass
        terminal.wait("Sent to the terminal")
        terminal.shoot("share")
        terminal.key("Enter")
        time.sleep(1)
        terminal.type("config")
        terminal.wait("COLOUR SCHEME")
        terminal.shoot("settings")
        terminal.type("stats")
        terminal.wait("GUESS DISTRIBUTION")
        terminal.shoot("statistics")
        terminal.close()

        for name, columns, rows, extra in (("high-contrast", 80, 30, ["--prefers", "high-contrast"]), ("40x24", 40, 24, [])):
            terminal = Terminal(binary, os.path.join(scratch, name), columns, rows, extra)
            terminal.wait("Awaiting command")
            first_game(terminal)
            terminal.key("Enter")
            terminal.wait("Tries: 6")
            solution = terminal.solution()
            terminal.type(wrong_word(solution))
            terminal.wait("Tries: 5")
            terminal.shoot(name)
            terminal.close()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
