#!/usr/bin/python3
"""The web build's figures: load time, transfer size, and the browser's processor use at rest.

usage: web_figures.py WEB_FOLDER [--loads N] [--seconds S]

- Page load to first frame: ms from the page's navigation to the first canvas update, on
  localhost, each load in a fresh headless Chromium; median and range of N loads.
- Transfer size: the folder's files gzip-compressed (level 9), the music aside and alone.
- At rest: the processor time of all of Chromium's processes (browser, renderer, GPU and the rest)
  over S seconds, with the game waiting for a key after its prologue, against the same browser
  showing a page that runs an empty 5 ms timer loop and draws nothing; both in this one run.
Runs with Debian's python3-selenium, chromium and chromium-driver.
"""
import argparse
import functools
import gzip
import http.server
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


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(Quiet, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--window-size=1024,768",
                     "--disable-dev-shm-usage"):
        options.add_argument(argument)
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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--loads", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=10)
    args = parser.parse_args()

    sizes = {}
    for directory, _, files in os.walk(args.folder):
        for name in files:
            path = os.path.join(directory, name)
            if name.endswith(".zip") or "licences" in path:
                continue
            sizes[os.path.relpath(path, args.folder)] = len(gzip.compress(open(path, "rb").read(), 9))
    music = sum(size for name, size in sizes.items() if name.endswith(".ogg"))
    print("transfer size, gzip -9, music aside: %d bytes (%s)" % (
        sum(sizes.values()) - music,
        ", ".join(f"{n} {s}" for n, s in sorted(sizes.items()) if not n.endswith(".ogg"))))
    print(f"music alone: {music} bytes")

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
