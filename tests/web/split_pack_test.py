#!/usr/bin/env python3
"""The browser's pack in parts (content/web_pack) against what the scenes ask for:

    split_pack_test.py SCENE_ASSETS DESKTOP_PACK WEB_PACK

- every start of a front scene is played again (scene-assets --thorough: other and more seeds
  than the split was made with), and everything each scene asks for must lie in a part loaded
  before it starts (the parts up to the first that names it; a scene no part names waits for
  all of them);
- every file of the desktop pack is in exactly one part, and each part's bytes hold the web
  pack's file at the place pack.json gives;
- the check finds a picture moved to a later part (a split that would show a scene unready).
Exits 1 on a failure.
"""

import json
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True


def read_uses(path):
    uses = {}
    with open(path) as f:
        for line in f:
            scene, name = line.rstrip("\n").split(" ", 1)
            uses.setdefault(scene, set()).add(name)
    return uses


def late_assets(manifest, uses, desktop):
    """(scene, asset, its part, the scene's part) for every asset a scene would start without."""
    parts = manifest["parts"]
    part_of = {f[0]: i for i, p in enumerate(parts) for f in p["files"]}
    late = []
    for scene, names in sorted(uses.items()):
        needs = next((i for i, p in enumerate(parts) if scene in p["scenes"]), len(parts) - 1)
        for name in sorted(names):
            if name not in desktop:
                continue  # not in the pack at all: the desktop misses it too (its own test)
            if part_of.get(name, len(parts)) > needs:
                late.append((scene, name, part_of.get(name), needs))
    return late


def main():
    scene_assets, desktop_dir, web_dir = sys.argv[1:4]
    failures = []
    with open(os.path.join(web_dir, "pack.json")) as f:
        manifest = json.load(f)
    desktop = {n for n in os.listdir(desktop_dir) if not n.startswith("Web_Icon")}

    with tempfile.NamedTemporaryFile("r", suffix=".txt") as out:
        subprocess.run([scene_assets, "--assets", desktop_dir, "--thorough", "--out", out.name],
                       check=True, timeout=240)
        uses = read_uses(out.name)
    for scene in ("Title_Scene", "Main_Level", "Level_Scene"):
        if not uses.get(scene):
            failures.append(f"{scene} was not played")
    for scene, name, part, needs in late_assets(manifest, uses, desktop):
        failures.append(f"{scene} needs {name}, which is in part {part}; it starts after part {needs}")

    seen = {}
    for i, part in enumerate(manifest["parts"]):
        with open(os.path.join(web_dir, part["file"]), "rb") as f:
            data = f.read()
        if len(data) != part["bytes"]:
            failures.append(f"{part['file']}: {len(data)} bytes, pack.json says {part['bytes']}")
        for name, at, size in part["files"]:
            if name in seen:
                failures.append(f"{name} is in parts {seen[name]} and {i}")
            seen[name] = i
            with open(os.path.join(web_dir, "files", name), "rb") as f:
                if data[at:at + size] != f.read():
                    failures.append(f"{part['file']}: {name} at {at} is not the web pack's file")
    for name in sorted(desktop - set(seen)):
        failures.append(f"{name} is in no part")

    # The check itself: the title's first picture moved to the last part must be found late.
    title = manifest["parts"][0]
    moved = json.loads(json.dumps(manifest))
    picture = next(f for f in title["files"] if f[0].endswith(".png") and f[0] in uses["Title_Scene"])
    moved["parts"][0]["files"].remove(picture)
    moved["parts"][-1]["files"].append(picture)
    if not any(s == "Title_Scene" and n == picture[0] for s, n, _, _ in late_assets(moved, uses, desktop)):
        failures.append(f"the check missed {picture[0]} moved to the last part")

    for line in failures:
        print("FAIL  " + line)
    scenes = ", ".join(f"{s} {len(n)}" for s, n in sorted(uses.items()))
    print(f"{'FAIL' if failures else 'ok'}    the split pack: {len(seen)} files in "
          f"{len(manifest['parts'])} parts; assets asked for: {scenes}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
