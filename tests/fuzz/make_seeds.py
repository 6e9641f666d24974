#!/usr/bin/env python3
"""Writes the seed corpora under tests/fuzz/corpus/. Run it again after changing how a target
reads its bytes; the seeds are committed, so a fuzz run needs nothing but them.

Several targets read their bytes through libFuzzer's FuzzedDataProvider, which takes strings
from the front of the input and numbers from the back; Provider builds inputs in that layout.
"""

import hashlib
import json
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parent
ASSETS = ROOT.parent.parent / "assets"


class Provider:
    """Bytes that FuzzedDataProvider reads back as the values given, in the order given."""

    def __init__(self):
        self.front = b""
        self.back = []  # in the order they are consumed, most significant byte first

    def string(self, text):
        raw = text if isinstance(text, bytes) else text.encode()
        self.front += raw.replace(b"\\", b"\\\\") + b"\\n"
        return self

    def rest(self, text):
        self.front += text if isinstance(text, bytes) else text.encode()
        return self

    def integer(self, value, low, high, width):
        span = high - low
        value -= low
        count = 0
        while count < width and (span >> (8 * count)) > 0:
            count += 1
        self.back += list(value.to_bytes(width, "big")[width - count:])
        return self

    def boolean(self, value):
        return self.integer(1 if value else 0, 0, 255, 1)

    def bytes(self):
        return self.front + bytes(reversed(self.back))


def png(width, height, interlace=0):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    rows = b"".join(b"\x00" + b"\x40\x80\xc0" * width for _ in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, interlace)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def write(target, seeds):
    folder = ROOT / "corpus" / target
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.iterdir():
        old.unlink()
    for index, seed in enumerate(seeds):
        (folder / f"seed-{index:02d}").write_bytes(seed if isinstance(seed, bytes) else seed.encode())


def main():
    write("rich_text", [
        "plain text",
        "<color=green>A</color><color=#F2D64B>B</color><color=grey>C</color>",
        "<COLOR='#FF000080'>red</color> and <link=menu>MENU</link>",
        "<color=red><link=\"a\">nested</link> tail</color>",
        "<col",
        "a < b > c </color> <color=nope>x</color>",
        "<link=>empty</link><color=#12345>short</color>",
    ])

    write("typewriter", [
        "ACCESS GRANTED",
        "<color=green>C</color><color=grey>R</color>ANE",
        "line one\nline <co\nlor=red>two</color>",
        "a < b\n> c",
        "stray < only",
        "caf\u00e9 \u2588\u2588 \U0001F600",
        "<<>><color=#FF0000>x</color><",
    ])

    write("prefs_json", [
        b"\x00" + b'{"Solved":3,"MaxTriesReached":1}',
        b"\x00" + b'{"InProgress":2,"7":1}',
        b"\x00" + b'{"Solved":3.5}',
        b"\x01" + b'{"6":{"1":2,"4":1},"5":{}}',
        b"\x01" + b'{"6":{"1":2,"01":1}}',
        b"\x02" + b'{"key":"value","\\u00e9":"\\ud83d\\ude00"}',
        b"\x03" + b'["crane","slate"]',
        b"\x03" + b'{"not":"a list"}',
        b"\x00",
    ])

    write("prefs_date", [
        "12/31/2024 23:59:59",
        "01/01/0001 00:00:00",
        "1/2/2024",
        "02/29/2024 1:02:03",
        "02/30/2024 00:00:00",
        "12/31/9999 23:59:59",
    ])

    write("word_list", [
        '{"words": ["aback", "abase", "crane"], "locked": false}',
        '{"words": ["crane", "crane"], "locked": true, "other": 1}',
        '{"words": ["Crane"]}',
        '{"words": [["nested"]]}',
        '{"locked": "yes", "words": []}',
    ])

    database = (ASSETS / "collections" / "GameCollectionDatabase.json").read_text()
    write("collection_database", [
        database,
        '{"collections": [{"name": "A", "size": {"x": 1, "y": 1}, "collectibles": '
        '[{"name": "B", "picture": "a/b.png"}]}]}',
        '{"collections": [{"name": "A_B", "size": {"x": 2, "y": 1}, "collectibles": []},'
        '{"name": "A", "size": {"x": 2, "y": 1}, "collectibles": [{"name": "B_", "picture": "x.png"}]}]}',
        '{"collections": [{"name": "A", "size": {"x": 1, "y": 1}, "collectibles": '
        '[{"name": "B", "picture": "../secret.png"}]}]}',
    ])

    defaults = (ASSETS / "config" / "RemoteConfigDefaults.json").read_text()
    write("remote_config", [
        defaults,
        '{"maxTries": 4294967296, "minGamesBetweenCollectibleUnlocks": 6, '
        '"maxGamesBetweenCollectibleUnlocks": 3, "latestVersion": "1.2.3.4.5"}',
        '{"maxTries": 6.0, "latestVersion": "01.2", "flag": true, "ratio": 1e300}',
        '{"nested": {"a": 1}}',
        '{"": 1}',
        '[1, 2]',
    ])

    def record(body, etag="\"e1\"", url="https://assets.invalid/words.json"):
        return json.dumps({"size": len(body), "sha256": hashlib.sha256(body.encode()).hexdigest(),
                           "etag": etag, "url": url})

    write("remote_cache", [
        Provider().string('{"words": []}').string(record('{"words": []}')).string('"e1"')
        .string("https://assets.invalid/words.json").rest("assets/words.json").bytes(),
        Provider().string("body").string('{"size": 4, "sha256": "00", "etag": "", "url": ""}')
        .string("").string("").rest("../escape").bytes(),
        Provider().string("x").string("not json").string("").string("").rest("a/.hidden").bytes(),
    ])

    login = json.dumps({"code": 200, "status": "OK", "data": {
        "SessionTicket": "4F1D3C2B1A0E9D8C-SECRETSECRETSECRET-8D5F", "PlayFabId": "4F1D3C2B1A0E9D8C",
        "NewlyCreated": True}})
    event = json.dumps({"code": 200, "status": "OK", "data": {"EventId": "abc123"}})
    throttled = json.dumps({"code": 429, "status": "TooManyRequests", "error": "APIClientRequestRateLimitExceeded",
                            "errorCode": 1199, "errorMessage": "The client has exceeded the request rate",
                            "errorDetails": {"Ticket": ["4F1D3C2B1A0E9D8C-SECRETSECRETSECRET-8D5F"]},
                            "retryAfterSeconds": 2.5})

    def client(first, first_status, second, second_status):
        # ConsumeBool: the client flow; each answer: not a transport failure, then a listed status.
        seed = Provider().boolean(True)
        for body, status in ((first, first_status), (second, second_status)):
            seed.integer(1, 0, 15, 4).boolean(True)
            seed.integer([200, 200, 200, 400, 401, 403, 429, 500, 503].index(status), 0, 8, 8)
            seed.string(body)
        return seed.bytes()

    def echo(ticket, message):
        return (Provider().boolean(False).string(ticket).integer(400, 100, 599, 8)
                .rest('{"errorMessage": "' + message + '"}').bytes())

    write("playfab_reply", [
        client(login, 200, event, 200),
        client(login, 200, throttled, 429),
        client(login, 200, '{"code": 200, "data": []}', 200),
        client('{"code": 400, "error": "InvalidTitleId", "errorMessage": "bad\\ntitle"}', 400, event, 200),
        Provider().boolean(False).string("4F1D3C2B1A0E9D8C-SECRETSECRETSECRET-8D5F")
        .integer(429, 100, 599, 8).rest(throttled).bytes(),
        # Servers that echo the ticket ("$T") where cleaning the text could put it together again:
        # beside the redaction marker, through a control character shown as '?', and through the
        # "..." of a cut.
        echo("]" + "A" * 20, "$T" + "A" * 20),
        echo("A" * 20 + "?B", "A" * 20 + "\\u0001B"),
        echo("B" * 16 + "...", "x" * 284 + "B" * 16 + "tail" * 10),
    ])

    write("png_check", [
        png(1, 1) + b"\x01\x00",
        png(3, 2) + b"\x01\x00",
        png(4, 4, interlace=1) + b"\x01\x00",
        png(2, 2) + bytes(reversed(Provider().boolean(False).boolean(False).integer(2, -2**31, 2**31 - 1, 4)
                                   .integer(3, -2**31, 2**31 - 1, 4).back)),
        png(3000, 1) + b"\x01\x00",
        b"\x89PNG\r\n\x1a\n" + b"\x00" * 40 + b"\x01\x00",
        # Cut short inside a chunk: SDL_image's reader used to spin on it forever.
        png(2, 2)[:33] + b"\x00\x00\x00\x10tRNSx\x9ccph8\x00D\x0c\x10\n\x00(\x0e\x06\x01C:c\xda" + b"\x01\x00",
    ])

    write("version", [
        "0.1.0",
        "1.2\n1.2.0\n1.10",
        "1.2.3.4\n1.2.3.5\n2.0",
        "01.002\n1.2",
        "2147483647.0\n2147483648.0",
        "1.2.3.4.5",
        "1..2\n.1\n1.",
    ])

    write("command_line", [
        "--headless\n--seed\n42\n--frames=10",
        "--data-dir=/tmp/k\n--config-url\nhttps://config.invalid/c.json\n--playfab-title-id=A1B2C",
        "--help",
        "--seed=-1",
        "--screenshot\n--frames=1\n--assets-dir=a=b",
    ])

    write("headless_driver", [
        "state\nframes 3\nwait 1\nstate",
        "start\nwait 2\ntype crane\nkey Return\nwait 1\nstate",
        "start\nwait 2\nphysical A\nphysical Backspace\nkey Return\nabort\nwait 2\nstate",
        "tap Nothing\nframes -2\nwait x\ntimescale 3\nwait 1\nbogus\nscreenshot a.png\nstate",
        "start\nwait 2\ntype abcde\nkey Return\ntype fghij\nkey Return\ntype klmno\nkey Return\n"
        "type pqrst\nkey Return\ntype uvwxy\nkey Return\ntype zzzzz\nkey Return\nwait 3\nstate",
        "quit\nstate",
    ])


if __name__ == "__main__":
    main()
