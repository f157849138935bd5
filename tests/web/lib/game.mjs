// What the web cases share: the page's script for the player's languages and the tests' hooks,
// waits that stop as soon as their outcome is known, the game's boxes, moves, the canvas's pixels
// and frame_preview's frames (the desktop build's picture of the same scene).
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export const SEED = 7; // the maps of this seed leave the eight cells around the start (6, 6) free
export const FRAME_PREVIEW = process.env.NURUBERO_FRAME_PREVIEW;

/** The script put first into the page: navigator's languages and window.nuruberoTestHooks.
 *  hooks: the body of the hook function, with h (ENV, whenFilesReady) in scope. */
export function pageScript({ languages = ["en-US", "en"], hooks = "", before = "" } = {}) {
  const list = JSON.stringify(languages);
  return `(function() {
    Object.defineProperty(navigator, "languages", {get: function() { return ${list}; }});
    Object.defineProperty(navigator, "language", {get: function() { return ${list}[0]; }});
    window.nuruberoTestHooks = function(h) { ${hooks} };
    ${before}
  })();`;
}
export const seeded = `h.ENV.NURUBERO_TEST_SEED = "${SEED}";`;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
export { sleep };

/** What ends every wait at once: the game's end, or a program that never started. */
const SETTLED = `
  if (document.body && document.body.classList.contains("ended"))
    return "the game ended (status " + (window.Module && Module.gameStatus) + ")";
  var error = document.getElementById("load-error");
  if (error && error.offsetParent !== null) return "the page says: " + error.textContent;
  return null;`;

/** SETTLED, and also any box that opens. */
export const STOP_ON_BOX = `
  var o = document.querySelector("#nurubero-box[open]");
  if (o) return "a box opened: " + o.querySelector(".box-text").textContent;` + SETTLED;

/** Waits until the function body condition returns a true value, and returns it. Fails at once
 *  when the function body stop returns a reason (by default: the game has ended), or after
 *  seconds. */
export async function until(b, condition, { seconds = 20, what = condition, stop = SETTLED } = {}) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const [value, reason] = await b.js(`
      var value = (function() { ${condition}\n })();
      if (value) return [value, null];
      return [value, (function() { ${stop || "return null;"}\n })()];`);
    if (value) return value;
    if (reason) throw new Error(`waiting for ${what}: ${reason}`);
    if (Date.now() > end) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
    await sleep(25);
  }
}

export const BOX = `
  var b = document.querySelector("#nurubero-box[open]");
  if (!b) return null;
  var r = b.getBoundingClientRect();
  return {caption: b.querySelector(".box-caption").textContent,
          text: b.querySelector(".box-text").textContent,
          rect: [r.left, r.top, r.width, r.height], speaker: b.dataset.speaker || ""};`;

export const box = (b) => b.js(BOX);
export const pauses = (b) => b.js("return (window.Module && Module.sdlWeb && Module.sdlWeb.pauses) || 0");
export const boxesShown = (b) => b.js("return (window.Module && Module.webBox && Module.webBox.shown) || 0");

/** The next open box; when caption is given, any other box fails the wait at once. */
export async function nextBox(b, { seconds = 20, caption } = {}) {
  const found = await until(b, BOX, { seconds, what: caption ? `the box "${caption}"` : "a box" });
  if (caption && found.caption !== caption) {
    throw new Error(`awaited the box "${caption}", got "${found.caption}": ${found.text}`);
  }
  return found;
}

/** The condition that the box open when shown boxes had been shown and the game had made at
 *  frames is closed as the game knows it: the game has made a frame since (the box's page state
 *  follows the dialog's close a task later, and until then a press is still the box's), or
 *  another box has opened, or the game has ended. */
export const BOX_CLOSED = (shown, frames) => `
  return (!document.querySelector("#nurubero-box[open]") && Module.sdlWeb.pauses > ${frames}) ||
         Module.webBox.shown > ${shown} || document.body.classList.contains("ended");`;

/** Closes the open box with Return, or with close(b) (a click or a tap on its button). */
export async function closeBox(b, close = (br) => br.press("Enter")) {
  const [shown, frames] = await b.js("return [Module.webBox.shown, Module.sdlWeb.pauses]");
  await close(b);
  await until(b, BOX_CLOSED(shown, frames), { seconds: 5, what: "the box to close", stop: null });
}

/** Waits in the page (one round trip, so that what follows is sent as soon as it can be) until
 *  the game has made frames frames since it had made from. */
export async function framesSince(b, from, frames, { seconds = 5 } = {}) {
  const done = await b.js(`var end = Date.now() + ${seconds * 1000};
    return new Promise(function(resolve) {
      (function look() {
        if (Module.sdlWeb.pauses >= ${from + frames}) return resolve(true);
        if (Date.now() > end) return resolve(false);
        setTimeout(look, 1);
      })();
    });`);
  if (!done) throw new Error(`timed out after ${seconds} s waiting for ${frames} frames`);
}

/** The three opening boxes closed by Return (or close); returns their captions. */
export async function prologue(b, close) {
  const captions = [];
  for (let i = 0; i < 3; ++i) {
    captions.push((await nextBox(b, { seconds: i ? 5 : 30 })).caption);
    await closeBox(b, close);
  }
  return captions;
}

/** One step: the key held for two of the game's frames, then the 48 frames of a free move. */
export async function move(b, key) {
  const start = await pauses(b);
  await b.key(key, "down");
  await framesSince(b, start, 2);
  await b.key(key, "up");
  await until(b, `return Module.sdlWeb.pauses >= ${start + 70}`,
              { seconds: 10, what: "the move to end", stop: STOP_ON_BOX });
}

/** The canvas as {width, height, rgb: Buffer of RGB bytes top row first}. */
export async function canvasRGB(b) {
  const [width, height, data] = await b.js(`
    var c = Module.canvas, d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    var s = "";
    for (var i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i+1], d[i+2]);
    return [c.width, c.height, btoa(s)];`);
  return { width, height, rgb: Buffer.from(data, "base64") };
}

const previews = new Map();
/** frame_preview's 320 x 240 frame for options (as for frame_preview), as canvasRGB gives. */
export function previewRGB(...options) {
  const key = options.join(" ");
  if (previews.has(key)) return previews.get(key);
  const work = mkdtempSync(join(tmpdir(), "nurubero-frame-"));
  try {
    const out = join(work, "frame.bmp");
    execFileSync(FRAME_PREVIEW, ["--out", out, ...options.map(String)], { stdio: "ignore" });
    const frame = readBMP(readFileSync(out));
    previews.set(key, frame);
    return frame;
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

function readBMP(bmp) {
  const offset = bmp.readUInt32LE(10);
  const width = bmp.readInt32LE(18), rawHeight = bmp.readInt32LE(22);
  const step = bmp.readUInt16LE(28) / 8;
  if (step !== 3 && step !== 4) throw new Error(`frame_preview wrote ${step * 8} bits per pixel`);
  const height = Math.abs(rawHeight), stride = Math.ceil((width * step) / 4) * 4;
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; ++y) {
    const row = offset + (rawHeight > 0 ? height - 1 - y : y) * stride;
    for (let x = 0; x < width; ++x) {
      const from = row + x * step, to = (y * width + x) * 3;
      rgb[to] = bmp[from + 2]; rgb[to + 1] = bmp[from + 1]; rgb[to + 2] = bmp[from];
    }
  }
  return { width, height, rgb };
}

/** Fails unless the canvas equals frame_preview's frame for options pixel for pixel. */
export async function assertSamePicture(b, ...options) {
  const canvas = await canvasRGB(b);
  const expected = previewRGB(...options);
  if (canvas.width !== expected.width || canvas.height !== expected.height) {
    throw new Error(`canvas ${canvas.width}x${canvas.height}, frame ${expected.width}x${expected.height}`);
  }
  const differing = differingPixels(canvas.rgb, expected.rgb);
  if (differing) throw new Error(`${differing} pixels differ from frame_preview ${options.join(" ")}`);
}

export function differingPixels(a, b) {
  let n = 0;
  for (let i = 0; i < a.length; i += 3) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++n;
  }
  return n;
}

/** The pillar's pixels [x, y] on the 320 x 240 picture with the pillar at cell x, y (default the
 *  start): where the frame differs from the same frame with the pillar sunk out of sight. */
export function pillarPixels(...cell) {
  const at = cell.length ? ["--x", cell[0], "--y", cell[1]] : [];
  const standing = previewRGB("--seed", SEED, ...at);
  const gone = previewRGB("--seed", SEED, ...at, "--sink-mode", 1, "--sink-frame", 24);
  const pixels = [];
  for (let i = 0; i < standing.rgb.length; i += 3) {
    if (standing.rgb[i] !== gone.rgb[i] || standing.rgb[i + 1] !== gone.rgb[i + 1] ||
        standing.rgb[i + 2] !== gone.rgb[i + 2]) {
      pixels.push([(i / 3) % standing.width, Math.floor(i / 3 / standing.width)]);
    }
  }
  return pixels;
}

/** Whether the canvas shows something: more than a handful of distinct colours. */
export async function canvasColours(b) {
  return b.js(`
    var c = Module.canvas, d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    var seen = {}, n = 0;
    for (var i = 0; i < d.length && n < 100; i += 4 * 7) {
      var k = d[i] + "," + d[i+1] + "," + d[i+2];
      if (!seen[k]) { seen[k] = 1; ++n; }
    }
    return n;`);
}

/** The canvas's and the stage's boxes in CSS px, and devicePixelRatio. */
export const LAYOUT = `
  var c = document.getElementById("canvas").getBoundingClientRect();
  var s = document.getElementById("stage").getBoundingClientRect();
  return {canvas: [c.left, c.top, c.width, c.height], stage: [s.left, s.top, s.width, s.height],
          room: [document.getElementById("stage").clientWidth,
                 document.getElementById("stage").clientHeight],
          ratio: window.devicePixelRatio, inner: [innerWidth, innerHeight]};`;

/** Fails unless the picture's CSS size times devicePixelRatio is a whole multiple k of 320 x 240,
 *  lies within the stage, and k + 1 would not fit. Returns k. */
export async function assertLargestWholeScale(b, { least = 1 } = {}) {
  const l = await b.js(LAYOUT);
  const [left, top, width, height] = l.canvas;
  const k = Math.round((width * l.ratio) / 320);
  const where = `canvas ${l.canvas.map((v) => +v.toFixed(3))} in stage ${l.stage} ` +
                `(room ${l.room}) at ratio ${l.ratio}`;
  if (k < least) throw new Error(`scale ${k} below ${least}: ${where}`);
  if (Math.abs(width * l.ratio - 320 * k) > 0.1 || Math.abs(height * l.ratio - 240 * k) > 0.1) {
    throw new Error(`not a whole number of device pixels per picture pixel: ${where}`);
  }
  const eps = 0.01;
  if (left < l.stage[0] - eps || top < l.stage[1] - eps ||
      left + width > l.stage[0] + l.stage[2] + eps || top + height > l.stage[1] + l.stage[3] + eps ||
      width > l.room[0] + eps || height > l.room[1] + eps) {
    throw new Error(`the picture is cut off: ${where}`);
  }
  if ((320 * (k + 1)) / l.ratio <= l.room[0] + eps && (240 * (k + 1)) / l.ratio <= l.room[1] + eps) {
    throw new Error(`scale ${k} is not the largest that fits: ${where}`);
  }
  return k;
}

/** Records the page's fullscreen requests (window.__fullscreenRequests: the elements' ids). */
export const RECORD_FULLSCREEN = `
  window.__fullscreenRequests = [];
  var request = Element.prototype.requestFullscreen;
  Element.prototype.requestFullscreen = function() {
    window.__fullscreenRequests.push(this.id || this.tagName);
    return request.apply(this, arguments);
  };`;

