#!/usr/bin/env python3
"""Installs the game the way a player gets it and plays one game with the installed program.

--prefix: `cmake --install` into a temporary DESTDIR with the prefix /usr.
--deb:    the Debian package made by CPack, unpacked with dpkg-deb -x.
Either way the program must find its data from where it was put (no KEYLOOM_ASSETS_DIR, no
source tree), the desktop entry, icons and AppStream metadata must be in place, and a missing
data folder must stop the program with a message naming it.
"""

import argparse
import json
import os
import shutil
import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

ICON_SIZES = [48, 64, 128, 256, 512]


def fail(message):
    sys.exit(f"FAIL: {message}")


def install_prefix(build, work):
    root = work / "root"
    env = dict(os.environ, DESTDIR=str(root))
    subprocess.run(["cmake", "--install", str(build), "--prefix", "/usr"], env=env, check=True, stdout=subprocess.DEVNULL)
    return root


def install_deb(build, work):
    out = work / "cpack"
    # gzip rather than the package's xz: a sanitizer build's program is large, and xz takes half a
    # minute over it.
    subprocess.run(["cpack", "-G", "DEB", "-D", "CPACK_DEBIAN_COMPRESSION_TYPE=gzip", "--config", str(build / "CPackConfig.cmake"), "-B", str(out)],
                   check=True, stdout=subprocess.DEVNULL)
    debs = sorted(out.glob("keyloom_*.deb"))
    if len(debs) != 1:
        fail(f"expected one package in {out}, found {[d.name for d in debs]}")
    depends = subprocess.run(["dpkg-deb", "--field", str(debs[0]), "Depends"], check=True, capture_output=True, text=True).stdout
    if "libsdl2" not in depends:
        fail(f"the package's dependencies do not come from its libraries: Depends: {depends.strip()}")
    scripts = subprocess.run(["dpkg-deb", "--ctrl-tarfile", str(debs[0])], check=True, capture_output=True).stdout
    for name in (b"preinst", b"postinst", b"prerm", b"postrm"):
        if b"./" + name in scripts:
            fail(f"the package has a maintainer script {name.decode()}")
    root = work / "root"
    subprocess.run(["dpkg-deb", "-x", str(debs[0]), str(root)], check=True)
    return root


def png_size(path):
    header = path.read_bytes()[:24]
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path} is not a PNG")
    return struct.unpack(">II", header[16:24])


def check_layout(root, app_id):
    usr = root / "usr"
    programs = [p for p in (usr / "bin" / "keyloom", usr / "games" / "keyloom") if p.is_file()]
    if len(programs) != 1:
        fail(f"expected the program in usr/bin or usr/games under {root}")
    program = programs[0]
    entry = usr / "share" / "applications" / f"{app_id}.desktop"
    if not entry.is_file():
        fail(f"no desktop entry at {entry}")
    fields = dict(line.split("=", 1) for line in entry.read_text().splitlines() if "=" in line)
    if fields.get("Categories") != "Game;LogicGame;":
        fail(f"desktop entry categories are {fields.get('Categories')!r}")
    expected_exec = "/" + str(program.relative_to(root))
    if fields.get("Exec") != expected_exec or fields.get("Icon") != app_id:
        fail(f"desktop entry starts {fields.get('Exec')!r} with icon {fields.get('Icon')!r}; want {expected_exec!r}, {app_id!r}")
    icons = usr / "share" / "icons" / "hicolor"
    for size in ICON_SIZES:
        icon = icons / f"{size}x{size}" / "apps" / f"{app_id}.png"
        if not icon.is_file() or png_size(icon) != (size, size):
            fail(f"no {size} px icon at {icon}")
    if not (icons / "scalable" / "apps" / f"{app_id}.svg").is_file():
        fail("no scalable icon")
    metainfo = ElementTree.parse(usr / "share" / "metainfo" / f"{app_id}.metainfo.xml").getroot()
    if metainfo.findtext("id") != app_id or metainfo.find("content_rating") is None or not metainfo.findtext("project_license"):
        fail("the AppStream metadata lacks its id, licence or content rating")
    if not (usr / "share" / "keyloom" / "words").is_dir():
        fail("no data in usr/share/keyloom")
    return program


def environment(work):
    env = {k: v for k, v in os.environ.items() if not k.startswith("KEYLOOM_")}
    env["HOME"] = str(work / "home")
    env["XDG_DATA_HOME"] = str(work / "home" / "data")
    return env


class Driver:
    def __init__(self, program, work):
        self.process = subprocess.Popen([str(program), "--headless", "--seed", "3", "--data-dir", str(work / "player")],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        text=True, env=environment(work), cwd="/")

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def state(self):
        self.send("state")
        line = self.process.stdout.readline()
        if not line:
            fail(f"the driver stopped: {self.process.stderr.read()}")
        answer = json.loads(line)
        if "error" in answer:
            fail(f"the driver refused a command: {answer}")
        return answer

    def finish(self):
        self.send("quit")
        _, errors = self.process.communicate(timeout=60)
        if self.process.returncode != 0:
            fail(f"the driver ended with {self.process.returncode}: {errors}")


def play_one_game(program, work):
    driver = Driver(program, work)
    driver.send("start")
    puzzle = driver.state()["puzzle"]
    if not puzzle or puzzle["status"] != "InProgress":
        fail(f"no game started: {puzzle}")
    driver.send("type " + puzzle["solution"])
    driver.send("key Return")
    driver.send("wait 5")
    final = driver.state()
    if final["puzzle"]["status"] != "Solved" or final["puzzle"]["tries"] != 1:
        fail(f"typing the password did not win: {final['puzzle']}")
    picture = work / "installed.png"
    driver.send(f"screenshot {picture}")
    driver.state()
    driver.finish()
    if png_size(picture) != (1080, 1920):
        fail("the installed program's screenshot has the wrong size")


def check_version_and_missing_data(program, root, work, version):
    shown = subprocess.run([str(program), "--version"], capture_output=True, text=True, env=environment(work))
    if shown.returncode != 0 or shown.stdout.strip() != f"keyloom {version}":
        fail(f"--version printed {shown.stdout!r} with status {shown.returncode}")
    data = root / "usr" / "share" / "keyloom"
    aside = data.with_name("keyloom-moved")
    data.rename(aside)
    try:
        run = subprocess.run([str(program), "--headless", "--data-dir", str(work / "player")], input="state\n",
                             capture_output=True, text=True, env=environment(work), timeout=60)
    finally:
        aside.rename(data)
    if run.returncode == 0 or str(data) not in run.stderr:
        fail(f"without its data the program ended with {run.returncode} and said {run.stderr!r}")


def main():
    parser = argparse.ArgumentParser()
    how = parser.add_mutually_exclusive_group(required=True)
    how.add_argument("--prefix", action="store_true")
    how.add_argument("--deb", action="store_true")
    parser.add_argument("--build", type=Path, required=True)
    parser.add_argument("--work", type=Path, required=True)
    parser.add_argument("--app-id", required=True)
    parser.add_argument("--version", required=True)
    args = parser.parse_args()

    shutil.rmtree(args.work, ignore_errors=True)
    args.work.mkdir(parents=True)
    root = install_deb(args.build, args.work) if args.deb else install_prefix(args.build, args.work)
    program = check_layout(root, args.app_id)
    check_version_and_missing_data(program, root, args.work, args.version)
    play_one_game(program, args.work)
    shutil.rmtree(args.work)
    print("installed game plays")


if __name__ == "__main__":
    main()
