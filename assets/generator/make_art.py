"""Writes every SVG source under assets/src/ and the content data next to them.
Run it after changing the art code: python3 assets/generator/make_art.py
Its output is committed, so the build needs only rsvg-convert, not Python."""
import json
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svg
import ads
import cars
import scenery
import surfaces
import ui


def write_json(rel, data):
    p = os.path.join(svg.OUT_ROOT, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as fh:
        json.dump(data, fh, indent=2)
        fh.write("\n")


def main():
    for sub in ("Images", "Game", "Zanu", "devserver"):
        shutil.rmtree(os.path.join(svg.OUT_ROOT, sub), ignore_errors=True)
    car_meta = cars.build()
    data = surfaces.build()
    for entry in data["palette"]:
        svg.save("Game/Workshop/Boards/swatch_%d" % entry["id"], 150, 150, ui.swatch(entry["hex"]))
    scenery.build()
    flags = ui.build()
    games = ads.build()
    write_json("Data/cars.json", car_meta)
    write_json("Data/palette.json", data["palette"])
    write_json("Data/stickers.json", [dict(id=i, image="Images/Stickers/painting_sticker_%d.bytes" % i) for i in range(data["stickers"])])
    write_json("Data/flags.json", flags["flags"])
    write_json("devserver/ads/games.json", games)
    print("%d SVG files" % len(svg.written))


if __name__ == "__main__":
    main()
