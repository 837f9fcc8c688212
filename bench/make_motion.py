#!/usr/bin/env python3
"""Writes the app's open motion into DATA_DIR with SCENES scenes, each with its own 240x200
picture of noise (about 134 KB as PNG: noise hardly compresses, the worst case for memory).
With --swing the scenes swing the whole arm from one side to the other, to keep it moving."""
import json
import os
import random
import struct
import sys
import zlib

WIDTH, HEIGHT = 240, 200


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def noise_png(rng):
    rows = b"".join(b"\x00" + bytes(rng.getrandbits(8) & 0xF7 for _ in range(WIDTH * 3)) for _ in range(HEIGHT))
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b"")


def main():
    args = [a for a in sys.argv[1:] if a != "--swing"]
    swing = len(args) != len(sys.argv) - 1
    if len(args) != 2:
        sys.exit("usage: make_motion.py [--swing] DATA_DIR SCENES")
    data, count = args[0], int(args[1])
    folder = os.path.join(data, "save", "quarn", "my_motion")
    os.makedirs(os.path.join(folder, "images"), exist_ok=True)
    rng = random.Random(7)
    scenes = []
    for i in range(count):
        name = "20270101_%09d.png" % i
        with open(os.path.join(folder, "images", name), "wb") as out:
            out.write(noise_png(rng))
        if swing:
            side = 1 if i % 2 else -1
            pose = [90.0 + 60 * side, 90.0 - 30 * side, 90.0 + 30 * side, 90.0, 90.0 + 40 * side, 90.0]
        else:
            pose = [90.0 + (i % 7) * 5, 90.0, 90.0, 90.0, 90.0, 90.0]
        scenes.append({"PlayTime": 1.0 if swing else 3.0, "ControlInfo": {"Pose": pose, "Speed": 5 if swing else 2, "Sound": 0}, "ImageFilename": name})
    document = {"_name": "Oh! My motion!", "_robotType": 1,
                "_eventTimelineList": [{"_eventType": 0, "_sceneList": scenes, "_repeat": False}]}
    with open(os.path.join(folder, "my_motion.quarn"), "w") as out:
        json.dump(document, out, separators=(",", ":"))


if __name__ == "__main__":
    main()
