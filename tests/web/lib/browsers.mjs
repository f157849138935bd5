// One small interface over the three engines the page is played in: Chromium (DevTools protocol,
// puppeteer-core), Firefox ESR (WebDriver BiDi, puppeteer-core) and WebKitGTK (W3C WebDriver over
// HTTP to Debian's WebKitWebDriver, which starts MiniBrowser on $DISPLAY). All from Debian's
// packages; nothing here downloads a browser.
//
// openBrowser(engine, options) -> Browser:
//   options.viewport {width, height} in CSS px (default 1024 x 768), options.deviceScaleFactor,
//   options.mobile (Chromium: phone emulation with touch), options.language (WebKit takes the
//   player's languages from LC_ALL; the other two from the page's script, see game.mjs).
// Browser: open(url), js(body) -> the JSON value returned by the function body body,
//   key(name, "down"|"up"), press(name), click(selector) (a real pointer click at the element's
//   centre), cdp(method, params) (Chromium only), close().
// Key names: the KeyboardEvent.key of the key; each engine's input sends key and code as a real
// keyboard does.
import puppeteer from "puppeteer-core";
import { spawn } from "node:child_process";
import { createServer } from "node:net";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";

export const ENGINES = ["chromium", "firefox", "webkit"];

const CHROMIUM = "/usr/bin/chromium";
const FIREFOX = "/usr/bin/firefox-esr";
const WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver";
const MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";

export async function openBrowser(engine, options = {}) {
  const viewport = options.viewport || { width: 1024, height: 768 };
  if (engine === "chromium" || engine === "firefox") return openPuppeteer(engine, viewport, options);
  if (engine === "webkit") return openWebKit(viewport, options);
  throw new Error(`no engine ${engine}`);
}

async function openPuppeteer(engine, viewport, options) {
  const launch = engine === "chromium" ? {
    executablePath: CHROMIUM,
    args: ["--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
           // as a desktop browser: sound only after the player's first activation
           "--autoplay-policy=document-user-activation-required",
           `--window-size=${viewport.width},${viewport.height}`],
  } : {
    browser: "firefox", executablePath: FIREFOX,
    extraPrefsFirefox: { "media.autoplay.default": 1, "media.autoplay.blocking_policy": 0 },
  };
  const browser = await puppeteer.launch({
    headless: true, defaultViewport: null, protocolTimeout: 60000, ...launch,
  });
  try {
    const [page] = await browser.pages();
    if (engine === "firefox" || options.deviceScaleFactor || options.mobile) {
      await page.setViewport({ ...viewport, deviceScaleFactor: options.deviceScaleFactor || 1,
                               isMobile: !!options.mobile, hasTouch: !!options.mobile });
    }
    const client = engine === "chromium" ? await page.createCDPSession() : null;
    return new PuppeteerBrowser(engine, browser, page, client);
  } catch (e) {
    await browser.close();
    throw e;
  }
}

class PuppeteerBrowser {
  constructor(engine, browser, page, client) {
    this.engine = engine;
    this.browser = browser;
    this.page = page;
    this.client = client;
  }
  async open(url) {
    await this.page.goto(url, { waitUntil: "load", timeout: 30000 });
  }
  async reload() {
    await this.page.reload({ waitUntil: "load", timeout: 30000 });
  }
  js(body) {
    return this.page.evaluate(`(function() {${body}\n})()`);
  }
  async key(name, kind) {
    // WebDriver's "\uE007" is the keypad's Enter; the main Enter key is "\uE006".
    const key = this.engine === "firefox" && name === "Enter" ? "\uE006" : name;
    if (kind === "down") await this.page.keyboard.down(key);
    else await this.page.keyboard.up(key);
  }
  async press(name) {
    await this.key(name, "down");
    await this.key(name, "up");
  }
  click(selector) {
    return this.page.click(selector);
  }
  cdp(method, params = {}) {
    if (!this.client) throw new Error(`${this.engine} has no DevTools protocol`);
    return this.client.send(method, params);
  }
  async close() {
    await this.browser.close().catch(() => {});
  }
}

// WebDriver's codes of the keys without a character.
const WEBDRIVER_KEYS = {
  Enter: "\uE006", Escape: "\uE00C", Alt: "\uE00A", ArrowLeft: "\uE012", ArrowUp: "\uE013",
  ArrowRight: "\uE014", ArrowDown: "\uE015", Shift: "\uE008", Control: "\uE009",
};

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.on("error", reject);
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

async function openWebKit(viewport, options) {
  if (!process.env.DISPLAY) throw new Error("WebKit's MiniBrowser needs an X display (DISPLAY)");
  const home = await mkdtemp(join(tmpdir(), "nurubero-webkit-"));
  const port = await freePort();
  const language = options.language || "en_US.UTF-8";
  const driver = spawn(WEBKIT_DRIVER, [`--port=${port}`], {
    stdio: ["ignore", "ignore", "pipe"],
    env: { ...process.env, LC_ALL: language, LANG: language, LANGUAGE: "", HOME: home,
           XDG_CACHE_HOME: join(home, "cache"), XDG_DATA_HOME: join(home, "data") },
  });
  const errors = [];
  driver.stderr.on("data", (d) => errors.push(String(d)));
  const base = `http://127.0.0.1:${port}`;
  const browser = new WebKitBrowser(base, driver, home);
  try {
    for (let tries = 0; ; ++tries) {
      try {
        await fetch(`${base}/status`);
        break;
      } catch (e) {
        if (tries > 100 || driver.exitCode !== null) {
          throw new Error(`WebKitWebDriver did not start: ${errors.join("")}`);
        }
        await new Promise((r) => setTimeout(r, 50));
      }
    }
    const session = await browser.call("POST", "/session", {
      capabilities: { alwaysMatch: {
        browserName: "MiniBrowser",
        "webkitgtk:browserOptions": { binary: MINIBROWSER, args: ["--automation"] },
      } },
    });
    browser.session = `/session/${session.sessionId}`;
    await browser.call("POST", `${browser.session}/window/rect`,
                       { x: 0, y: 0, width: viewport.width, height: viewport.height });
    return browser;
  } catch (e) {
    await browser.close();
    throw e;
  }
}

class WebKitBrowser {
  constructor(base, driver, home) {
    this.engine = "webkit";
    this.base = base;
    this.driver = driver;
    this.home = home;
    this.session = null;
  }
  async call(method, path, body) {
    const response = await fetch(this.base + path, {
      method, headers: { "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(60000),
    });
    const json = await response.json();
    if (!response.ok || (json.value && json.value.error)) {
      throw new Error(`WebDriver ${method} ${path}: ${json.value && json.value.error}: ` +
                      `${json.value && json.value.message}`);
    }
    return json.value;
  }
  open(url) {
    return this.call("POST", `${this.session}/url`, { url });
  }
  reload() {
    return this.call("POST", `${this.session}/refresh`, {});
  }
  js(body) {
    return this.call("POST", `${this.session}/execute/sync`, { script: body, args: [] });
  }
  key(name, kind) {
    const value = WEBDRIVER_KEYS[name] || name;
    return this.call("POST", `${this.session}/actions`, { actions: [{
      type: "key", id: "keyboard",
      actions: [{ type: kind === "down" ? "keyDown" : "keyUp", value }],
    }] });
  }
  async press(name) {
    await this.key(name, "down");
    await this.key(name, "up");
  }
  async click(selector) {
    const found = await this.call("POST", `${this.session}/element`,
                                  { using: "css selector", value: selector });
    const element = Object.values(found)[0];
    await this.call("POST", `${this.session}/element/${element}/click`, {});
  }
  cdp() {
    throw new Error("webkit has no DevTools protocol");
  }
  async close() {
    if (this.session) await this.call("DELETE", this.session).catch(() => {});
    this.session = null;
    if (this.driver.exitCode === null) {
      const ended = new Promise((r) => this.driver.once("exit", r));
      this.driver.kill("SIGTERM");
      await Promise.race([ended, new Promise((r) => setTimeout(r, 3000))]);
    }
    await rm(this.home, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  }
}
