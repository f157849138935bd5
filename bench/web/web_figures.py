#!/usr/bin/python3
"""The web build's figures: load time, transfer size, and the browser's processor use at rest.

usage: web_figures.py WEB_FOLDER [--loads N] [--seconds S] [--phone-loads N]

- Page load to first frame: ms from the page's navigation to the first canvas update, on
  localhost, each load in a fresh headless Chromium; median and range of N loads.
- Transfer size: each file a visit over http(s) downloads, raw and gzip-compressed (level 9),
  grouped: what the page loads to play, the music (one encoding is fetched), what the service
  worker fetches after the game has started, and nurubero-file.js (opened from file:// only).
- On a phone's network: Chromium's Network.emulateNetworkConditions at 150 ms round trip,
  1.6 Mbit/s (200,000 bytes/s) down and 750 kbit/s up, the folder served gzip-compressed
  (level 9) as static hosts do (not the music and pictures); each load cold, in a fresh headless
  Chromium. Median and range of N loads of navigation to the first frame, and when the music's
  request starts and ends against it; then one load's transfer file by file, as Chromium
  counts it (encoded bytes with headers) up to the first frame and after it.
- At rest: the processor time of all of Chromium's processes (browser, renderer, GPU and the rest)
  over S seconds, with the game waiting for a key after its prologue, against the same browser
  showing a page that runs an empty 5 ms timer loop and draws nothing; both in this one run.
Runs with Debian's python3-selenium, chromium and chromium-driver.
"""
import argparse
import functools
import gzip
import http.server
import json
import os
import statistics
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

EMPTY_LOOP = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>empty loop</title></head>
<body><script>function pass() { setTimeout(pass, 5); } pass();</script></body></html>"""


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


# Files a host compresses: not the music nor the pictures, which are compressed already.
COMPRESSED = (".html", ".js", ".wasm", ".data", ".webmanifest", ".txt")


class Gzipped(Quiet):
    """Answers GET with the file gzip-compressed (level 9) when the browser accepts it and the
    type is one hosts compress; everything else as the standard server does."""

    def do_GET(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if (not path.endswith(COMPRESSED) or not os.path.isfile(path)
                or "gzip" not in self.headers.get("Accept-Encoding", "")):
            return super().do_GET()
        body = gzip.compress(open(path, "rb").read(), 9)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        self.wfile.write(body)


def serve(folder, handler=Quiet):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser(network_log=False):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--window-size=1024,768",
                     "--disable-dev-shm-usage"):
        options.add_argument(argument)
    if network_log:
        options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
    service = Service("/usr/bin/chromedriver")
    driver = webdriver.Chrome(service=service, options=options)
    return driver, service.process.pid


def descendants(pid):
    """The processes below pid, by walking /proc's parent links."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                fields = open(f"/proc/{entry}/stat").read().rsplit(")", 1)[1].split()
                children.setdefault(int(fields[1]), []).append(int(entry))
            except OSError:
                pass
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def cpu_seconds(pids):
    total = 0
    for pid in pids:
        try:
            fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])  # utime + stime, in clock ticks
        except OSError:
            pass
    return total / os.sysconf("SC_CLK_TCK")


def at_rest(driver, driver_pid, seconds):
    pids = descendants(driver_pid)  # chromium and its helpers; chromedriver itself is not counted
    start = cpu_seconds(pids)
    time.sleep(seconds)
    return (cpu_seconds(pids) - start) / seconds


def wait(driver, script, timeout=30):
    end = time.time() + timeout
    while time.time() < end:
        value = driver.execute_script(script)
        if value:
            return value
        time.sleep(0.01)
    raise RuntimeError(f"timed out: {script}")


# The page's files by what downloads them: (group, test on the name); the page is the rest.
GROUPS = (
    ("music, one of", lambda name: name.startswith("data/sounds/")),
    ("service worker, after the start",
     lambda name: name in ("sw.js", "icon-512.png", "icon-maskable-512.png")),
    ("file:// only", lambda name: name == "nurubero-file.js"),
)


def transfer_sizes(folder):
    """Prints each group's files with raw and gzip -9 sizes, and the group's total."""
    names = []
    for directory, _, files in os.walk(folder):
        for name in files:
            path = os.path.relpath(os.path.join(directory, name), folder)
            if not name.endswith(".zip") and not path.startswith("licences"):
                names.append(path)
    def page(name):
        return not any(member(name) for _, member in GROUPS)

    for group, member in (("page", page),) + GROUPS:
        chosen = sorted(n for n in names if member(n))
        if not chosen:
            continue
        rows = [(n, os.path.getsize(os.path.join(folder, n)),
                 len(gzip.compress(open(os.path.join(folder, n), "rb").read(), 9)))
                for n in chosen]
        print(f"transfer, {group}: raw {sum(r[1] for r in rows)} bytes, gzip -9 "
              f"{sum(r[2] for r in rows)} bytes")
        for name, raw, packed in rows:
            print(f"  {name}: raw {raw}, gzip -9 {packed}")


PHONE = {"offline": False, "latency": 150, "downloadThroughput": 200000,
         "uploadThroughput": 93750}


def phone_load(url):
    """One cold load on the phone's network: (first frame ms, music request start ms or None,
    music end ms or None, {file: (encoded bytes, finished ms)}), times from navigation."""
    driver, _ = browser(network_log=True)
    try:
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", PHONE)
        driver.get("about:blank")
        driver.get_log("performance")  # the blank page's events, dropped
        driver.get(url)
        first = wait(driver, "return Module.sdlWeb && Module.sdlWeb.firstShownAt", 60)
        time.sleep(8)  # the music and the service worker's files, after the first frame
        events = [json.loads(entry["message"])["message"]
                  for entry in driver.get_log("performance")]
    finally:
        driver.quit()
    start, urls, sent, files = None, {}, {}, {}
    for event in events:
        params = event.get("params", {})
        if event["method"] == "Network.requestWillBeSent":
            if not params["request"]["url"].startswith("http"):
                continue  # the page's own blob: and data: URLs: nothing is transferred
            urls[params["requestId"]] = params["request"]["url"]
            sent.setdefault(params["requestId"], params["timestamp"])
            if start is None and params.get("type") == "Document":
                start = params["timestamp"]
        elif event["method"] == "Network.loadingFinished" and params["requestId"] in urls:
            name = urls[params["requestId"]].split("/", 3)[-1] or "index.html"
            size, _, _ = files.get(name, (0, 0, 0))
            files[name] = (size + int(params["encodedDataLength"]),
                           (sent[params["requestId"]] - start) * 1000,
                           (params["timestamp"] - start) * 1000)
    music = [times for name, times in files.items() if name.startswith("data/sounds/")]
    music_start = min(t[1] for t in music) if music else None
    music_end = max(t[2] for t in music) if music else None
    return first, music_start, music_end, files


def phone_figures(folder, loads):
    server = serve(folder, Gzipped)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    try:
        results = [phone_load(url) for _ in range(loads)]
    finally:
        server.shutdown()
    firsts = [r[0] for r in results]
    print("phone network (150 ms round trip, 1.6 Mbit/s down), cold load to first frame: "
          "median %.0f ms (%.0f to %.0f, %d loads)" % (
              statistics.median(firsts), min(firsts), max(firsts), len(firsts)))
    for first, music_start, music_end, _ in results:
        if music_start is None:
            print(f"  first frame {first:.0f} ms; no music fetched in 8 s after it")
        else:
            print(f"  first frame {first:.0f} ms; music requested at {music_start:.0f} ms, "
                  f"in by {music_end:.0f} ms")
    first, _, _, files = results[len(results) // 2]
    before = sum(size for size, _, end in files.values() if end <= first)
    print(f"  one load's transfer (encoded bytes with headers): {before} bytes by the first "
          f"frame, {sum(size for size, _, _ in files.values())} in all")
    for name, (size, begin, end) in sorted(files.items(), key=lambda item: item[1][2]):
        print(f"    {name}: {size} bytes, {begin:.0f} to {end:.0f} ms"
              f"{'' if end <= first else ' (after the first frame)'}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--loads", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--phone-loads", type=int, default=5)
    args = parser.parse_args()

    transfer_sizes(args.folder)
    if args.phone_loads > 0:
        phone_figures(args.folder, args.phone_loads)

    with open(os.path.join(args.folder, "empty-loop.html"), "w") as page:
        page.write(EMPTY_LOOP)
    server = serve(args.folder)
    base = f"http://127.0.0.1:{server.server_address[1]}"
    try:
        loads = []
        for _ in range(args.loads):
            driver, _ = browser()
            try:
                driver.get(base + "/index.html")
                loads.append(wait(driver, "return Module.sdlWeb && Module.sdlWeb.firstShownAt"))
            finally:
                driver.quit()
        print("page load to first frame: median %.0f ms (%.0f to %.0f, %d loads)" % (
            statistics.median(loads), min(loads), max(loads), len(loads)))

        driver, driver_pid = browser()
        try:
            driver.get(base + "/index.html")
            for number in range(1, 4):  # the prologue's three boxes, closed
                wait(driver, "return Module.webBox && Module.webBox.shown >= %d && "
                             "!!document.querySelector('#nurubero-box[open]')" % number)
                driver.execute_script("document.querySelector('#nurubero-box').close()")
            wait(driver, "return !document.querySelector('#nurubero-box[open]')")
            time.sleep(2)
            game = at_rest(driver, driver_pid, args.seconds)
            driver.get(base + "/empty-loop.html")
            time.sleep(2)
            empty = at_rest(driver, driver_pid, args.seconds)
        finally:
            driver.quit()
        print("at rest, all of Chromium's processes: game %.1f %% of one core, empty 5 ms loop "
              "%.1f %%, ratio %.2f" % (100 * game, 100 * empty, game / empty if empty else 0))
    finally:
        server.shutdown()
        os.remove(os.path.join(args.folder, "empty-loop.html"))


if __name__ == "__main__":
    main()
