#!/usr/bin/env python3
"""The browser build played in headless Chromium, checked through its trace, as a child plays it:
real touches through the DevTools protocol, the trace and the log read back from the page.

    browser_test.py SITE_DIR DESKTOP_BINARY CONTENT_PACK

- a first visit shows the title from the first part of the pack while the server holds the rest
  back (at most 2 MB gzipped before its first frame), and Play waits for the shop's part;
- the title's rate link reaches the page's hook only past the grown-ups' gate (a grown-up's two
  fingers, or the mouse on one number and the other's digit key; the hook within the lift's user
  activation), never on a child's taps;
- the title shows and Play leads to the shop (two fingers get their own ids, the click's MP3 is
  decoded by Web Audio); the back key reaches the page's host hook;
- the sound switch survives a reload (the settings in localStorage);
- the page hidden stops the game clock, and showing it again lets it go on; so does holding the
  device upright, with the picture asking to turn it;
- a lost WebGL context comes back with every texture; the blank canvas takes no touch meanwhile;
- ?autoplay=12 (CB_SOAK=1: 100) serves its customers with missing_assets=0, its music stops with
  it, and the renderer process and the wasm memory stay within 10 % of their level after the
  first 5 customers (the processes from the protocol's SystemInfo, their resident memory);
- a picture of the shop matches the desktop's offscreen screenshot of the same scene, seed and
  size within a small tolerance;
- a card of the album, saved past the gate, comes as a download of the PNG (the album written by
  the desktop reads the same in the browser's localStorage);
- a broken settings record is kept aside (whole, a NUL and all) and the game starts as on a first
  launch; a value of the wrong kind reads as on the desktop, said in one line;
- after the first visit the game loads with the network off (the service worker's cache).
Prints one line per check and the figures (time to the first title frame); exits 1 on a failure.
"""

import functools
import gzip
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

WIDTH, HEIGHT = 1385, 768
# Where the title's buttons are on a 1385 x 768 window (their canvas points mapped onto it).
PLAY = (744, 568)
SOUND = (205, 695)
BACK = (81, 60)  # the shop's back button
SPEED = 64  # fixed steps per shown frame while the autoplay plays (the most the page takes)
# Customers the autoplay serves while the memory is watched (CB_SOAK=1: the long run).
CUSTOMERS = 100 if os.environ.get("CB_SOAK") == "1" else 12
MB = 1e6


class Site(http.server.SimpleHTTPRequestHandler):
    """The build folder, and the test's own files under /__test/. While `released` is clear the
    parts of the pack after the first are held back (a slow network); every file sent is noted
    with the moment it went."""

    extra = ""
    released = threading.Event()
    sent = []  # (time, file path) of every file sent whole

    def do_GET(self):
        name = os.path.basename(self.path.split("?", 1)[0])
        if name.startswith("pack-") and name != "pack-0.data":
            Site.released.wait(60)
        super().do_GET()
        Site.sent.append((time.time(), self.translate_path(self.path)))

    def translate_path(self, path):
        clean = path.split("?", 1)[0].split("#", 1)[0]
        if clean.startswith("/__test/"):
            return os.path.join(self.extra, os.path.basename(clean))
        return super().translate_path(path)

    def log_message(self, *args):
        pass


def gzipped(path):
    with open(path, "rb") as f:
        return len(gzip.compress(f.read(), 9))


def serve(site, extra):
    handler = type("Handler", (Site,), {"extra": extra})
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(handler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def trace(browser):
    return [json.loads(line) for line in browser.evaluate("window.critterBoutique.traceLines()")]


def scenes(browser):
    return [e["name"] for e in trace(browser) if e["kind"] == "scene"]


def load(browser, url, timeout=30):
    """Opens the page and waits for its first frame; returns the seconds it took."""
    start = time.time()
    browser.call("Page.navigate", url=url)
    browser.wait_for("window.critterBoutique && window.critterBoutique.state().frames > 0",
                     timeout, "the first frame of " + url, poll=0.02)
    return time.time() - start


def tap_until(browser, point, done, what, tries=6):
    """Taps until `done` (a page expression) holds: a button may still be on its way in."""
    for _ in range(tries):
        browser.tap(*point)
        try:
            return browser.wait_for(done, 2.5, what)
        except AssertionError:
            continue
    raise AssertionError(f"{what}: nothing after {tries} taps at {point}")


WORDS = ["one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]


def gate_task(boxes_file):
    """The two numbers an open gate asks for and the middles of its nine tiles, from the desktop's
    --boxes of it."""
    task, tiles = None, {}
    with open(boxes_file) as f:
        for line in f:
            b = json.loads(line)
            parts = b["frame"].split(" and ")
            if len(parts) == 2 and all(p in WORDS for p in parts):
                task = [WORDS.index(p) + 1 for p in parts]
            if b["frame"].startswith("Gate_Digit") and b["touch"]:
                tiles[int(b["frame"][10])] = (b["x"] + b["w"] / 2, b["y"] + b["h"] / 2)
    assert task and len(tiles) == 9, f"the gate's boxes: task {task}, {len(tiles)} tiles"
    return task, tiles


IMAGE_DIFF = """
(async () => {
  const load = async (u) => createImageBitmap(await (await fetch(u)).blob(), ...%s);
  const [a, b] = await Promise.all([load(%s), load(%s)]);
  if (a.width !== b.width || a.height !== b.height)
    return {error: `sizes ${a.width}x${a.height} and ${b.width}x${b.height}`};
  const pixels = (img) => {
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return g.getImageData(0, 0, img.width, img.height).data;
  };
  const p = pixels(a), q = pixels(b);
  let sum = 0, far = 0;
  for (let i = 0; i < p.length; i += 4) {
    const d = Math.max(Math.abs(p[i] - q[i]), Math.abs(p[i + 1] - q[i + 1]), Math.abs(p[i + 2] - q[i + 2]));
    sum += d;
    if (d > 48) far++;
  }
  const n = p.length / 4;
  return {mean: sum / n, far: far / n};
})()
"""


def main():
    site, desktop, pack = sys.argv[1:4]
    work = tempfile.mkdtemp(prefix="cb-web-test-")
    results = []

    def check(name, fn):
        start = time.time()
        try:
            detail = fn()
            results.append(True)
            print(f"ok    {name} ({time.time() - start:.1f} s){': ' + detail if detail else ''}")
        except Exception as e:  # noqa: BLE001 - every failure is reported, then the next check
            results.append(False)
            print(f"FAIL  {name}: {e}")

    # The desktop's picture of the shop, offscreen, to hold the browser's against.
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    shot_args = ["--start", "Main_Level", "--mode", "WIN", "--animal", "CATE", "--seed", "7",
                 "--window", f"{WIDTH}x{HEIGHT}"]
    subprocess.run([desktop, "--assets", pack, "--data-dir", os.path.join(work, "data"),
                    *shot_args, "--screenshot", os.path.join(work, "shop.png"), "--at", "1"],
                   env=env, check=True, capture_output=True, timeout=120)

    Site.released.set()
    server = serve(site, work)
    base = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    browser = cdp.Browser(WIDTH, HEIGHT)
    try:
        browser.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                     deviceScaleFactor=1, mobile=False)
        first_frame = {}
        figures = {}

        def first_visit_shows_the_title_before_the_rest():
            # The parts after the first are held back by the server: the title plays from the
            # first part alone, Play waits (its button wiggles) until the shop's part is in.
            Site.released.clear()
            try:
                start = time.time()
                first_frame["first visit"] = load(browser, base + "?trace=1&seed=7")
                shown = time.time()
                before = [p for t, p in Site.sent if start <= t <= shown]
                state = browser.evaluate("window.critterBoutique.state()")
                assert state["partsArrived"] == 1 and not state["packComplete"], state
                assert scenes(browser) == ["Title_Scene"], scenes(browser)
                tap_until(browser, PLAY, "window.critterBoutique.traceLines().some("
                          "l => l.includes('Effect_B2'))", "Play's click")
                time.sleep(1.0)
                assert scenes(browser) == ["Title_Scene"], f"the shop opened without its part"
            finally:
                Site.released.set()
            browser.wait_for("window.critterBoutique.traceLines().some("
                             "l => l.includes('\"scene\"') && l.includes('Main_Level'))", 20,
                             "the shop once its part is in")
            browser.wait_for("window.critterBoutique.state().packComplete", 20, "the whole pack")
            log = browser.evaluate("window.critterBoutique.logLines()")
            early = [l for l in log if "before its part of the pack arrived" in l]
            assert not early, early
            raw = sum(os.path.getsize(p) for p in before)
            packed = sum(gzipped(p) for p in before)
            every = [os.path.join(site, n) for n in os.listdir(site)]
            figures["first visit"] = (
                f"{raw:,} bytes ({packed:,} gzipped) before the first title frame: "
                + ", ".join(sorted(os.path.basename(p) for p in before))
                + f"; the whole site {sum(os.path.getsize(p) for p in every):,} bytes "
                f"({sum(gzipped(p) for p in every):,} gzipped)")
            assert packed <= 2_000_000, f"{packed:,} gzipped bytes before the first title frame"
            return f"{packed:,} bytes gzipped before the first title frame"

        def title_sound_switch_survives_a_reload():
            load(browser, base + "?trace=1&seed=7")
            browser.wait_for("window.critterBoutique.state().musicPlaying", 10, "the title's music")
            tap_until(browser, SOUND, "!window.critterBoutique.state().musicPlaying",
                      "the music paused by the sound switch")
            stored = browser.evaluate("localStorage.getItem('critter-boutique/settings.plist')")
            assert stored and "<key>SOUND_IS</key>" in stored and "<false/>" in stored, stored
            first_frame["reload"] = load(browser, base + "?trace=1&seed=7")
            browser.wait_for("window.critterBoutique.traceLines().length > 0", 10, "the trace")
            time.sleep(0.5)
            music = [e["action"] for e in trace(browser) if e["kind"] == "music"]
            # The title's one switch turned the music off with the effects: it never starts.
            assert "play" not in music, f"after the reload the music went {music}"
            assert not browser.evaluate("window.critterBoutique.state().musicPlaying")
            # The mouse is finger 0: a click on the switch turns the sound on again.
            for kind in ("mousePressed", "mouseReleased"):
                browser.call("Input.dispatchMouseEvent", type=kind, x=SOUND[0], y=SOUND[1],
                             button="left", clickCount=1)
            browser.wait_for("window.critterBoutique.state().musicPlaying", 5,
                             "the music back on with a click on the sound switch")
            return "music " + ", ".join(music)

        def back_key_reaches_the_pages_hook():
            browser.evaluate("window.critterBoutiqueHost = {BackButtonClicked() {"
                             " window.cbBackCalls = (window.cbBackCalls || 0) + 1; }}; true")
            for kind in ("keyDown", "keyUp"):
                browser.call("Input.dispatchKeyEvent", type=kind, key="Escape", code="Escape",
                             windowsVirtualKeyCode=27)
            browser.wait_for("window.cbBackCalls === 1", 5, "the page's BackButtonClicked hook")
            hosts = [e["method"] for e in trace(browser) if e["kind"] == "host"]
            assert hosts == ["BackButtonClicked"], hosts
            return None

        def links_go_out_only_past_the_gate():
            # The rate link opens the grown-ups' gate; the desktop, on the same seed, window and
            # script, says which two numbers it asks for and where their tiles are. A child's
            # taps on them one after the other reach no hook; a grown-up's two fingers held
            # together and lifted do, within the lift's user activation (a page's hook may open
            # the store page there).
            opening = "at 3 tap 100 698"
            with open(os.path.join(work, "open.txt"), "w") as f:
                f.write(opening + "\n")
            boxes_file = os.path.join(work, "gate.jsonl")
            subprocess.run([desktop, "--assets", pack, "--data-dir", os.path.join(work, "gate-data"),
                            "--headless", "--start", "Title_Scene", "--seed", "7",
                            "--window", f"{WIDTH}x{HEIGHT}", "--script", os.path.join(work, "open.txt"),
                            "--boxes", boxes_file, "--at", "4"],
                           check=True, capture_output=True, timeout=120)
            task, tiles = gate_task(boxes_file)
            a, b = tiles[task[0]], tiles[task[1]]

            def open_the_gate():
                # The page's rate hook counts its calls and whether it had the user's activation.
                load(browser, base + "?trace=1&seed=7&speed=1&script=" + opening.replace(" ", "%20"))
                browser.evaluate("window.critterBoutiqueHost = {openRateGame() {"
                                 " window.cbRate = (window.cbRate || 0) + 1;"
                                 " window.cbActive = navigator.userActivation.isActive; }}; true")
                browser.wait_for("window.critterBoutique.traceLines().some("
                                 "l => l.includes('Ask a grown-up'))", 10, "the gate's spoken cue")
                time.sleep(0.5)

            open_the_gate()
            browser.tap(*a)
            browser.tap(*b)
            time.sleep(1.5)
            assert not browser.evaluate("window.cbRate"), "a child's taps reached the hook"
            assert not [e for e in trace(browser) if e["kind"] == "host"]
            browser.touch("touchStart", [a, b])
            time.sleep(1.6)
            browser.touch("touchEnd", [])
            browser.wait_for("window.cbRate === 1", 5, "the page's openRateGame hook")
            assert browser.evaluate("window.cbActive"), "the hook ran without the lift's activation"
            hosts = [e["method"] for e in trace(browser) if e["kind"] == "host"]
            assert hosts == ["openRateGame"], hosts
            # At a desktop: the mouse on one number, the other's digit key held with it, the
            # mouse let go (the same seed and script: the same two numbers).
            open_the_gate()
            digit = str(task[1])
            browser.call("Input.dispatchMouseEvent", type="mousePressed", x=a[0], y=a[1],
                         button="left", clickCount=1)
            browser.call("Input.dispatchKeyEvent", type="keyDown", key=digit, code="Digit" + digit,
                         text=digit, windowsVirtualKeyCode=48 + task[1])
            time.sleep(1.6)
            browser.call("Input.dispatchMouseEvent", type="mouseReleased", x=a[0], y=a[1],
                         button="left", clickCount=1)
            browser.wait_for("window.cbRate === 1", 5, "the hook past the mouse and the key")
            browser.call("Input.dispatchKeyEvent", type="keyUp", key=digit, code="Digit" + digit,
                         windowsVirtualKeyCode=48 + task[1])
            assert browser.evaluate("window.cbActive"), "the hook ran without the mouse's activation"
            return (f"{WORDS[task[0] - 1]} and {WORDS[task[1] - 1]} held by two fingers, then by "
                    "the mouse and a key, the hook within the lift's activation")

        def a_saved_card_comes_as_a_download():
            # The album of one autoplayed customer, written by the desktop, put in the page's
            # storage; the desktop, on the same seed, window and script (the first card shown
            # large, then the grown-ups' key), says which two numbers the gate asks for.
            data = os.path.join(work, "album-data")
            subprocess.run([desktop, "--assets", pack, "--data-dir", data, "--headless",
                            "--autoplay", "1", "--seed", "7"], check=True, capture_output=True,
                           timeout=120)
            with open(os.path.join(data, "album.plist")) as f:
                album = f.read()
            opening = "at 2 tap 500 297;at 3 tap 1325 60"
            with open(os.path.join(work, "album.txt"), "w") as f:
                f.write(opening.replace(";", "\n") + "\n")
            boxes_file = os.path.join(work, "album-gate.jsonl")
            subprocess.run([desktop, "--assets", pack, "--data-dir", data, "--headless",
                            "--start", "Album_Scene", "--seed", "7",
                            "--window", f"{WIDTH}x{HEIGHT}", "--script", os.path.join(work, "album.txt"),
                            "--boxes", boxes_file, "--at", "4"],
                           check=True, capture_output=True, timeout=120)
            task, tiles = gate_task(boxes_file)
            downloads = os.path.join(work, "downloads")
            os.makedirs(downloads, exist_ok=True)
            browser.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads)
            # A tab of its own: headless Chromium drops a two-finger hold on a page loaded in
            # the tab of an earlier one. The page before it (the title) is driven again after.
            browser.open_tab(WIDTH, HEIGHT)
            try:
                return save_a_card_in_this_tab(album, opening, task, tiles, downloads)
            finally:
                browser.close_tab()

        def save_a_card_in_this_tab(album, opening, task, tiles, downloads):
            load(browser, base + "?trace=1")
            browser.evaluate("localStorage.setItem('critter-boutique/album.plist', %s); true"
                             % json.dumps(album))
            load(browser, base + "?trace=1&seed=7&speed=1&start=Album_Scene&script="
                 + opening.replace(" ", "%20"))
            browser.wait_for("window.critterBoutique.traceLines().some("
                             "l => l.includes('Ask a grown-up'))", 10, "the gate's spoken cue")
            time.sleep(0.5)
            browser.touch("touchStart", [tiles[task[0]], tiles[task[1]]])
            time.sleep(1.6)
            browser.touch("touchEnd", [])
            time.sleep(1.5)
            # Save, under the card stepped aside: (W / 2 - 140, 17 % up).
            browser.tap(WIDTH / 2 - 140, HEIGHT * (1 - 0.17))
            browser.wait_for("window.Module && Module.cb.downloads.length === 1", 5, "the download")
            name = browser.evaluate("Module.cb.downloads[0].name")
            path = os.path.join(downloads, name)
            for _ in range(50):
                if os.path.exists(path):
                    break
                time.sleep(0.1)
            with open(path, "rb") as f:
                head = f.read(24)
            assert head[1:4] == b"PNG", f"{name} is not a PNG"
            size = (int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big"))
            assert size == (840, 560), f"{name} is {size}"
            kept = os.environ.get("CB_KEEP_DOWNLOAD")
            if kept:
                shutil.copy(path, kept)
            return f"{name}, {os.path.getsize(path):,} bytes"

        def play_leads_to_the_shop():
            # Two fingers at once on the title's empty wall: each gets its own id.
            browser.touch("touchStart", [(400, 420), (1000, 420)])
            browser.touch("touchMove", [(410, 425), (990, 425)])
            browser.touch("touchEnd", [])
            browser.wait_for("window.critterBoutique.traceLines().filter(l => l.includes('\"touch\"')"
                             " && l.includes('\"ended\"')).length >= 2", 5, "both fingers")
            fingers = {e["finger"] for e in trace(browser) if e["kind"] == "touch"}
            assert fingers == {0, 1}, f"fingers {fingers}"
            tap_until(browser, PLAY, "window.critterBoutique.traceLines().some("
                      "l => l.includes('\"scene\"') && l.includes('Main_Level'))", "the shop")
            # The button's click, an MP3, decoded by the browser.
            browser.wait_for("window.critterBoutique.state().soundsDecoded > 0", 5,
                             "a sound decoded by Web Audio")
            return " -> ".join(scenes(browser))

        def hidden_page_stops_the_clock():
            state = "window.critterBoutique.state()"
            bounds = browser.call("Browser.getWindowForTarget")
            browser.call("Browser.setWindowBounds", windowId=bounds["windowId"],
                         bounds={"windowState": "minimized"})
            try:
                browser.wait_for("document.visibilityState === 'hidden'", 5, "the page hidden")
                time.sleep(0.2)
                before = browser.evaluate(state)["gameTime"]
                time.sleep(1.0)
                after = browser.evaluate(state)
                assert after["gameTime"] == before, f"the clock went {before} -> {after['gameTime']}"
                assert not after["musicPlaying"], "music plays while hidden"
            finally:
                browser.call("Browser.setWindowBounds", windowId=bounds["windowId"],
                             bounds={"windowState": "normal"})
            browser.wait_for("document.visibilityState === 'visible'", 5, "the page shown")
            browser.wait_for(f"{state}.gameTime > {after['gameTime']} + 0.2", 5,
                             "the clock going on")
            return f"held at {before:.3f} s for 1 s"

        def upright_the_game_waits_for_the_turn():
            state = "window.critterBoutique.state()"
            browser.call("Emulation.setDeviceMetricsOverride", width=HEIGHT // 2, height=WIDTH // 2,
                         deviceScaleFactor=2, mobile=True)
            try:
                browser.wait_for("!document.getElementById('turn').hidden", 5, "the picture to turn")
                time.sleep(0.2)
                before = browser.evaluate(state)["gameTime"]
                time.sleep(0.6)
                after = browser.evaluate(state)["gameTime"]
                assert after == before, f"the clock went {before} -> {after} while upright"
                size = browser.evaluate("[canvas.width, canvas.height]")
                assert size == [WIDTH, HEIGHT], f"the canvas became {size}"
            finally:
                browser.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                             deviceScaleFactor=1, mobile=False)
            browser.wait_for("document.getElementById('turn').hidden", 5, "the picture gone")
            browser.wait_for(f"{state}.gameTime > {after} + 0.2", 5, "the clock going on")
            return None

        def lost_context_comes_back():
            # A finger is down on the shop when the picture goes; while it is gone the child
            # taps the blank canvas where the back button was, and lifts the finger.
            lose = "document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context')"
            browser.touch("touchStart", [(700, 300)])
            browser.wait_for("window.critterBoutique.traceLines().some(l => l.includes('\"began\"')"
                             " && l.includes('\"x\":700.000'))", 5, "the finger down")
            shown = browser.evaluate("window.critterBoutique.state()")["gameTime"]
            browser.wait_for(f"window.critterBoutique.state().gameTime > {shown} + 1.2", 5,
                             "the shop in full light")
            with open(os.path.join(work, "before-loss.png"), "wb") as f:
                f.write(browser.screenshot())
            browser.evaluate(f"window.cbLose = {lose}; window.cbLose.loseContext(); true")
            browser.wait_for("window.critterBoutique.logLines().some(l => l.includes('context is lost'))",
                             5, "the loss in the log")
            touches = len([e for e in trace(browser) if e["kind"] == "touch"])
            browser.touch("touchEnd", [])
            browser.tap(*BACK)
            browser.evaluate("window.cbLose.restoreContext(); true")
            line = browser.wait_for("window.critterBoutique.logLines().find(l => l.includes('context is back'))",
                                    5, "the context back in the log")
            frames = browser.evaluate("window.critterBoutique.state().frames")
            browser.wait_for(f"window.critterBoutique.state().frames > {frames} + 90", 10, "new frames")
            # Every picture decoded again from the pack: the shop's wall and bunting, where
            # nothing moves, look as they did.
            with open(os.path.join(work, "after-loss.png"), "wb") as f:
                f.write(browser.screenshot())
            diff = browser.evaluate(IMAGE_DIFF % ("[150, 0, WIDTH - 150, 90]".replace("WIDTH", str(WIDTH)),
                                                  "'/__test/before-loss.png'", "'/__test/after-loss.png'"),
                                    await_promise=True)
            assert "error" not in diff and diff["mean"] < 3 and diff["far"] < 0.01, diff
            again = browser.evaluate("window.critterBoutique.logLines().find(l => l.startsWith('textures: '))")
            assert again, "no line of the pictures decoded again"
            after = [e for e in trace(browser) if e["kind"] == "touch"][touches:]
            assert [e["phase"] for e in after] == ["cancelled"], f"touches while lost: {after}"
            assert scenes(browser)[-1] == "Main_Level", f"the blank canvas was tapped: {scenes(browser)}"
            return f"{line}; {again}; mean difference {diff['mean']:.2f}/255"

        def autoplay_serves_its_customers_in_flat_memory():
            # A small window: software GL draws fewer pixels, the game lays out the same way.
            # The renderer process's resident memory and the wasm memory after each customer may
            # not rise more than 10 % above their level after the first 5, each measured after a
            # garbage collection (no trace is kept: its lines would pile up in the page).
            state = "window.critterBoutique.state()"
            browser.call("Emulation.setDeviceMetricsOverride", width=640, height=360,
                         deviceScaleFactor=1, mobile=False)
            samples = {}  # customers served -> (renderer bytes, wasm bytes, gpu bytes)
            try:
                load(browser, base + f"?autoplay={CUSTOMERS}&seed=7&speed={SPEED}")
                deadline = time.time() + 60 + 6 * CUSTOMERS
                while True:
                    now = browser.evaluate(state)
                    if now["customers"] not in samples or now["finished"]:
                        # What the page holds, not what waits for the collector (a played-out
                        # sound's node is garbage the collector may leave for a while).
                        browser.call("HeapProfiler.collectGarbage")
                        memory = browser.process_memory()
                        samples[now["customers"]] = (memory.get("renderer", 0), now["wasmBytes"],
                                                     memory.get("GPU", 0))
                    if now["finished"]:
                        break
                    assert time.time() < deadline, f"{now['customers']} customers by the deadline"
                    time.sleep(0.25)
            finally:
                browser.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                             deviceScaleFactor=1, mobile=False)
            now = browser.evaluate(state)
            log = browser.evaluate("window.critterBoutique.logLines()")
            summary = next((l for l in log if l.startswith("autoplay: ")), "")
            assert now["exitCode"] == 0, f"exit code {now['exitCode']}"
            assert f"customers={CUSTOMERS}" in summary and "missing_assets=0" in summary, summary
            assert not now["musicPlaying"], "the music plays on over the last frame"
            base5 = next(samples[c] for c in sorted(samples) if c >= 5)
            later = {c: m for c, m in samples.items() if c > 5}
            for what, i in (("renderer process", 0), ("wasm memory", 1)):
                worst = max(later, key=lambda c: later[c][i])
                assert later[worst][i] <= 1.10 * base5[i], (
                    f"{what} {later[worst][i] / MB:.1f} MB after {worst} customers, "
                    f"{base5[i] / MB:.1f} MB after 5")
            last = samples[max(samples)]
            first = samples[min(c for c in samples if c >= 1)]
            figures["memory"] = (
                f"renderer process {first[0] / MB:.0f} MB after 1 customer, {base5[0] / MB:.0f} after 5, "
                f"{last[0] / MB:.0f} after {CUSTOMERS}; wasm memory {base5[1] / MB:.1f} MB after 5, "
                f"{last[1] / MB:.1f} after {CUSTOMERS}; gpu process {base5[2] / MB:.0f} MB after 5, "
                f"{last[2] / MB:.0f} after {CUSTOMERS}")
            return f"{summary}; game time {now['gameTime']:.1f} s"

        def shop_looks_like_the_desktop():
            load(browser, base + "?start=Main_Level&mode=WIN&animal=CATE&seed=7&shot=1")
            browser.wait_for("window.critterBoutique.state().finished", 30, "the shop at 1 s")
            png = browser.screenshot()
            with open(os.path.join(work, "web-shop.png"), "wb") as f:
                f.write(png)
            diff = browser.evaluate(IMAGE_DIFF % ("[]", "'/__test/web-shop.png'", "'/__test/shop.png'"),
                                    await_promise=True)
            assert "error" not in diff, diff["error"]
            assert diff["mean"] < 3.0 and diff["far"] < 0.01, diff
            return f"mean difference {diff['mean']:.2f}/255, {diff['far'] * 100:.2f}% of pixels far off"

        def broken_settings_are_kept_aside():
            key = "critter-boutique/settings.plist"
            browser.evaluate(f"localStorage.setItem('{key}', 'not a plist'); true")
            load(browser, base + "?trace=1")
            line = browser.wait_for("window.critterBoutique.logLines().find(l => l.includes('unreadable'))",
                                    5, "the broken settings in the log")
            aside = browser.evaluate(f"localStorage.getItem('{key}.corrupt')")
            assert aside == "not a plist", aside
            # Read as a first launch: the sound is on again.
            browser.wait_for("window.critterBoutique.state().musicPlaying", 10, "the title's music")
            stored = browser.evaluate(f"localStorage.getItem('{key}')")
            assert stored and "<key>SOUND_IS</key>" in stored, stored
            return line

        def settings_read_as_on_the_desktop():
            # A bool store: an integer is read as a bool, any other kind as never written; each
            # said in one line. A record holding a NUL is kept aside whole.
            key = "critter-boutique/settings.plist"
            head = ('<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>'
                    "<key>MUSIC_IS</key><true/><key>ONE_TIME_LOAD</key><true/><key>SOUND_IS</key>")
            cases = [("<integer>1</integer>", True, "SOUND_IS holds an integer, not a bool; read as true"),
                     ("<string>true</string>", False, "SOUND_IS holds a text, not a bool; left out")]
            for value, sound, said in cases:
                browser.evaluate(f"localStorage.clear(); localStorage.setItem('{key}', "
                                 f"{json.dumps(head + value + '</dict></plist>')}); true")
                load(browser, base + "?trace=1")
                browser.wait_for("window.critterBoutique.traceLines().some(l => l.includes('Title_Scene'))",
                                 10, "the title")
                music = [e["action"] for e in trace(browser) if e["kind"] == "music"]
                assert (music == ["play"]) == sound, f"{value}: the music went {music}"
                lines = [l for l in browser.evaluate("window.critterBoutique.logLines()") if said in l]
                assert len(lines) == 1, f"{value}: {lines}"
            record = head + "\u0000<true/></dict></plist>"
            browser.evaluate(f"localStorage.setItem('{key}', {json.dumps(record)}); true")
            load(browser, base)
            browser.wait_for(f"localStorage.getItem('{key}.corrupt') !== null", 5, "the record kept aside")
            aside = browser.evaluate(f"localStorage.getItem('{key}.corrupt')")
            assert aside == record, f"kept aside as {aside!r}"
            return None

        def plays_offline_after_the_first_visit():
            browser.wait_for("navigator.serviceWorker.controller !== null || "
                             "navigator.serviceWorker.ready.then(() => true)", 10, "the service worker")
            browser.call("Network.enable")
            browser.call("Network.emulateNetworkConditions", offline=True, latency=0,
                         downloadThroughput=-1, uploadThroughput=-1)
            try:
                # The folder's own address, as a phone's home screen opens it.
                load(browser, base.rsplit("/", 1)[0] + "/?trace=1")
                browser.wait_for("window.critterBoutique.traceLines().some(l => l.includes('Title_Scene'))",
                                 10, "the title offline")
            finally:
                browser.call("Network.emulateNetworkConditions", offline=False, latency=0,
                             downloadThroughput=-1, uploadThroughput=-1)
            return None

        check("a first visit shows the title before the rest of the pack arrives",
              first_visit_shows_the_title_before_the_rest)
        check("the title shows and the sound switch survives a reload", title_sound_switch_survives_a_reload)
        check("the back key reaches the page's host hook", back_key_reaches_the_pages_hook)
        check("the links go out only past the grown-ups' gate", links_go_out_only_past_the_gate)
        check("a card saved in the album comes as a download", a_saved_card_comes_as_a_download)
        check("Play leads to the shop", play_leads_to_the_shop)
        check("the page hidden stops the game clock", hidden_page_stops_the_clock)
        check("held upright the game waits for the turn", upright_the_game_waits_for_the_turn)
        check("a lost WebGL context comes back", lost_context_comes_back)
        check(f"?autoplay={CUSTOMERS} serves its customers in flat memory",
              autoplay_serves_its_customers_in_flat_memory)
        check("the shop matches the desktop's screenshot", shop_looks_like_the_desktop)
        check("a broken settings record is kept aside", broken_settings_are_kept_aside)
        check("settings of the wrong kind read as on the desktop", settings_read_as_on_the_desktop)
        check("the game plays offline after the first visit", plays_offline_after_the_first_visit)
        if first_frame:
            print("figures: first title frame " +
                  ", ".join(f"{k} {v:.2f} s" for k, v in first_frame.items()))
        for name, text in figures.items():
            print(f"figures: {name}: {text}")
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
