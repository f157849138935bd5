#!/usr/bin/python3
"""The web build in headless Chromium: the folder served on localhost, played with real key events.

usage: web_test.py WEB_FOLDER FRAME_PREVIEW

WEB_FOLDER is what scripts/build-web left; FRAME_PREVIEW is the desktop build's frame_preview,
whose frames the canvas must equal pixel for pixel. Runs with Debian's python3-selenium, chromium
and chromium-driver. Prints one line per case and "web: N passed, N failed" last; exits 1 when
any case failed.
"""
import base64
import functools
import http.server
import os
import struct
import subprocess
import sys
import tempfile
import threading
import time
import traceback

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

FOLDER, FRAME_PREVIEW = sys.argv[1], sys.argv[2]
SEED = 7  # the maps of this seed leave the cells right of and below the start free

# Key events as the browser's input would give them: (key, code, Windows key code, text).
KEYS = {
    "Enter": ("Enter", "Enter", 13, "\r"),
    "ArrowUp": ("ArrowUp", "ArrowUp", 38, ""),
    "ArrowRight": ("ArrowRight", "ArrowRight", 39, ""),
    "ArrowDown": ("ArrowDown", "ArrowDown", 40, ""),
    "a": ("a", "KeyA", 65, "a"),
    "Alt": ("Alt", "AltLeft", 18, ""),
}
ALT = 1  # the modifier bit of Chrome's input events


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Quiet, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Page:
    """One browser with the game's page, the player's languages and the tests' hooks set first."""

    def __init__(self, url, languages=("en-US", "en"), hooks=""):
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                         "--window-size=1024,768", "--disable-dev-shm-usage"):
            options.add_argument(argument)
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        languages_js = repr(list(languages))
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": f"""
            Object.defineProperty(navigator, "languages", {{get: () => {languages_js}}});
            Object.defineProperty(navigator, "language", {{get: () => {languages_js}[0]}});
            window.nuruberoTestHooks = function(h) {{ {hooks} }};
        """})
        self.driver.get(url)

    def close(self):
        self.driver.quit()

    def js(self, script):
        return self.driver.execute_script(script)

    def key(self, name, kind, modifiers=0):
        key, code, vk, text = KEYS[name]
        event = {"type": kind, "key": key, "code": code, "windowsVirtualKeyCode": vk,
                 "nativeVirtualKeyCode": vk, "modifiers": modifiers}
        if kind == "keyDown" and text:
            event["text"] = text
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", event)

    def press(self, name):
        self.key(name, "keyDown")
        self.key(name, "keyUp")

    def wait(self, script, timeout=20, what=None):
        end = time.time() + timeout
        while time.time() < end:
            value = self.js(script)
            if value:
                return value
            time.sleep(0.02)
        raise AssertionError(f"timed out waiting for {what or script}")

    def pauses(self):
        return self.js("return (Module.sdlWeb && Module.sdlWeb.pauses) || 0")

    def box(self):
        """The open box as (caption, text, box rect, speaker rect), or None."""
        return self.js("""
            var b = document.querySelector("#nurubero-box[open]");
            if (!b) return null;
            var r = b.getBoundingClientRect();
            return [b.querySelector(".box-caption").textContent,
                    b.querySelector(".box-text").textContent,
                    [r.left, r.top, r.width, r.height], b.dataset.speaker];""")

    def next_box(self, timeout=20):
        self.wait("return !!document.querySelector('#nurubero-box[open]')", timeout, "a box")
        return self.box()

    def close_box(self):
        shown = self.js("return Module.webBox.shown")
        self.press("Enter")
        self.wait(f"return !document.querySelector('#nurubero-box[open]') || "
                  f"Module.webBox.shown > {shown}", 5, "the box to close")

    def canvas_rgb(self):
        data = self.js("""
            var c = Module.canvas, d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
            var s = "";
            for (var i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i+1], d[i+2]);
            return [c.width, c.height, btoa(s)];""")
        return data[0], data[1], base64.b64decode(data[2])


def preview_rgb(*options):
    """frame_preview's 320 x 240 frame as (width, height, RGB bytes top row first)."""
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "frame.bmp")
        subprocess.run([FRAME_PREVIEW, "--out", out, *options], check=True,
                       stdout=subprocess.DEVNULL)
        bmp = open(out, "rb").read()
    offset, = struct.unpack_from("<I", bmp, 10)
    width, height, _, bpp = struct.unpack_from("<iiHH", bmp, 18)
    step = bpp // 8
    assert step in (3, 4), f"frame_preview wrote {bpp} bits per pixel"
    stride = (width * step + 3) // 4 * 4
    rows = []
    for y in range(abs(height)):
        row = bmp[offset + y * stride:offset + y * stride + width * step]
        rows.append(b"".join(bytes((row[i + 2], row[i + 1], row[i]))
                             for i in range(0, len(row), step)))
    if height > 0:
        rows.reverse()  # bottom-up
    return width, abs(height), b"".join(rows)


def assert_same_picture(page, *options):
    canvas = page.canvas_rgb()
    expected = preview_rgb(*options)
    assert canvas[:2] == expected[:2], f"canvas {canvas[:2]}, frame {expected[:2]}"
    if canvas[2] != expected[2]:
        differing = sum(1 for i in range(0, len(canvas[2]), 3)
                        if canvas[2][i:i + 3] != expected[2][i:i + 3])
        raise AssertionError(f"{differing} pixels differ from frame_preview {' '.join(options)}")


def overlap(a, b):
    return max(0, min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0])) * \
        max(0, min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1]))


def pillar_pixels():
    """The pillar's pixels in the opening frame, (x, y) on the 320 x 240 picture: where the
    frame differs from the same frame with the pillar sunk out of sight."""
    width, _, standing = preview_rgb("--seed", str(SEED))
    gone = preview_rgb("--seed", str(SEED), "--sink-mode", "1", "--sink-frame", "24")[2]
    return [(i // 3 % width, i // 3 // width) for i in range(0, len(standing), 3)
            if standing[i:i + 3] != gone[i:i + 3]]


def assert_beside_pillar(page, rect, pillar):
    """The box rect (CSS pixels) covers none of the pillar's pixels as the canvas shows them, and
    stands next to the pillar: at most 16 CSS pixels from it."""
    left, top, width = page.js("""var r = Module.canvas.getBoundingClientRect();
                                 return [r.left, r.top, r.width];""")
    scale = width / 320
    covered = [p for p in pillar
               if overlap(rect, [left + p[0] * scale, top + p[1] * scale, scale, scale]) > 0]
    assert not covered, f"box {rect} covers {len(covered)} of the pillar's {len(pillar)} pixels"
    xs = [left + p[0] * scale for p in pillar]
    ys = [top + p[1] * scale for p in pillar]
    shown = [min(xs), min(ys), max(xs) + scale - min(xs), max(ys) + scale - min(ys)]
    gap_x = max(shown[0] - (rect[0] + rect[2]), rect[0] - (shown[0] + shown[2]), 0)
    gap_y = max(shown[1] - (rect[1] + rect[3]), rect[1] - (shown[1] + shown[3]), 0)
    assert max(gap_x, gap_y) <= 16, f"box {rect} stands {gap_x}, {gap_y} away from {shown}"


def move(page, direction):
    """One step: the key held for two of the game's frames, then the 48 frames of a free move."""
    start = page.pauses()
    page.key(direction, "keyDown")
    page.wait(f"return Module.sdlWeb.pauses >= {start + 2}", 5, "two frames")
    page.key(direction, "keyUp")
    page.wait(f"return Module.sdlWeb.pauses >= {start + 70}", 10, "the move to end")


def prologue_and_moves(url):
    page = Page(url, hooks=f'h.ENV.NURUBERO_TEST_SEED = "{SEED}";')
    try:
        caption, _, _, _ = page.next_box()
        assert page.js("return Module.sdlWeb.shown") >= 1, "no frame reached the canvas"
        assert page.js("return document.title") == "ヌルベロ"
        assert_largest_whole_scale(page)
        assert_same_picture(page, "--seed", str(SEED))

        captions = []
        pillar = pillar_pixels()
        assert pillar, "frame_preview shows no pillar"
        for number in range(3):
            caption, text, rect, speaker = page.box() if number else page.next_box()
            captions.append(caption)
            assert speaker, "the box knows no speaker"
            assert_beside_pillar(page, rect, pillar)
            before = page.pauses()
            time.sleep(0.5)
            assert page.pauses() == before, "the game went on while a box was open"
            page.close_box()
            if number < 2:
                page.next_box(5)
        assert captions == ["Prologue", "Prologue", "How to play"], captions
        page.wait(f"return Module.sdlWeb.pauses > {page.pauses() + 10}", 5, "the game to go on")
        assert 13 not in page.js("return Module.sdlWeb.pressed"), "a Return reached the game"

        move(page, "ArrowRight")
        assert_same_picture(page, "--seed", str(SEED), "--x", "7", "--y", "5")
        move(page, "ArrowDown")
        assert_same_picture(page, "--seed", str(SEED), "--x", "8", "--y", "6")
        alt_enter_fullscreen(page)
    finally:
        page.close()


def assert_largest_whole_scale(page):
    """The canvas shows the 320 x 240 picture at the largest whole scale that fits the stage."""
    width, height, room_x, room_y = page.js(
        "var c = Module.canvas.getBoundingClientRect(), s = document.getElementById('stage');"
        "return [c.width, c.height, s.clientWidth, s.clientHeight]")
    scale = width / 320
    assert scale == int(scale) >= 2 and height == 240 * scale, (width, height)
    assert width <= room_x and height <= room_y, (width, height, room_x, room_y)
    assert 320 * (scale + 1) > room_x or 240 * (scale + 1) > room_y, (width, room_x, room_y)


def alt_enter_fullscreen(page):
    """Alt+Enter: the game asks for fullscreen, the page covers the screen at a whole scale."""
    page.key("Alt", "keyDown", ALT)
    page.key("Enter", "keyDown", ALT)
    page.key("Enter", "keyUp", ALT)
    page.key("Alt", "keyUp")
    page.wait("return document.fullscreenElement === document.getElementById('stage')", 5,
              "fullscreen")
    page.wait("return document.getElementById('stage').clientHeight == window.innerHeight", 5,
              "the stage to cover the page")
    assert_largest_whole_scale(page)
    page.key("Alt", "keyDown", ALT)
    page.key("Enter", "keyDown", ALT)
    page.key("Enter", "keyUp", ALT)
    page.key("Alt", "keyUp")
    page.wait("return !document.fullscreenElement", 5, "the window again")


def japanese_first_box(url):
    page = Page(url, languages=("ja", "en-US"))
    try:
        caption, text, _, _ = page.next_box()
        assert (caption, text) == ("プロローグ", "私は柱だ。"), (caption, text)
    finally:
        page.close()


def walk_to_an_ending(url):
    page = Page(url, languages=("ja",), hooks=f'h.ENV.NURUBERO_TEST_SEED = "{SEED}";')
    try:
        for _ in range(3):
            page.next_box()
            page.close_box()
        page.key("ArrowUp", "keyDown")
        seen = []
        end = time.time() + 120
        while not page.js("return document.body.classList.contains('ended')"):
            assert time.time() < end, f"no ending after {seen}"
            box = page.box()
            if box:
                seen.append((box[0], box[1]))
                page.close_box()
            else:
                time.sleep(0.02)
        page.key("ArrowUp", "keyUp")
        captions = [caption for caption, _ in seen]
        assert captions and captions[0] == "柱", f"the first bump's box was {seen[:1]}"
        assert seen[-1] == ("エピローグ", "END"), f"the last box was {seen[-1:]}"
        assert page.js("return Module.gameStatus") == 0
        assert page.js("return Module.webMixer.beeps") > 0, "no bump beeped"
        assert page.js("return document.getElementById('again').offsetParent !== null"), \
            "no offer of a new game"
    finally:
        page.close()


def missing_tile_sheet(url):
    page = Page(url, hooks='h.whenFilesReady(fs => fs.unlink("/nurubero/data/images/Merva071006-2.png"));')
    try:
        caption, text, _, _ = page.next_box()
        assert caption == "Error", caption
        assert text.startswith("Exception: failed load tile"), text
        page.close_box()
        page.wait("return document.body.classList.contains('ended')", 5, "the page to end")
        assert page.js("return Module.gameStatus") == -1
    finally:
        page.close()


def music_after_first_key(url):
    page = Page(url)
    try:
        page.next_box()
        time.sleep(0.5)
        assert not page.js("return Module.webMixer.musicPlaying()"), "music before any key"
        page.press("a")
        page.wait("return Module.webMixer.musicPlaying()", 10, "the music to play")
    finally:
        page.close()


def main():
    server = serve(FOLDER)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    cases = [prologue_and_moves, japanese_first_box, walk_to_an_ending, missing_tile_sheet,
             music_after_first_key]
    passed = failed = 0
    for case in cases:
        try:
            case(url)
            print(f"ok: {case.__name__}")
            passed += 1
        except Exception:
            print(f"FAILED: {case.__name__}")
            traceback.print_exc()
            failed += 1
    server.shutdown()
    print(f"web: {passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
