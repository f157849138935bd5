// A phone, touch only (Chromium's phone emulation at device pixel ratio 3, Input.dispatchTouchEvent
// and nothing else): the first tap starts the music, taps close the boxes, holding toward each
// edge of the picture walks the pillar or bumps it, touch alone reaches an ending, upright and
// lying; and each of the 8 walking directions against where the pillar's step goes on the screen.
import {
  SEED, seeded, pageScript, until, nextBox, box, pauses, sleep, canvasRGB, previewRGB,
  differingPixels, pillarPixels, assertSamePicture, STOP_ON_BOX, BOX_CLOSED, framesSince,
} from "../lib/game.mjs";
import { musicAdvances } from "../lib/sound.mjs";

const PHONES = { upright: { width: 390, height: 844 }, lying: { width: 844, height: 390 } };

const phone = (browser, size) => browser({ viewport: size, deviceScaleFactor: 3, mobile: true });

const touch = (b, type, points) => b.cdp("Input.dispatchTouchEvent", {
  type, touchPoints: points.map(([x, y]) => ({ x, y, radiusX: 4, radiusY: 4, force: 1 })),
});
const press = (b, x, y) => touch(b, "touchStart", [[x, y]]);
const lift = (b) => touch(b, "touchEnd", []);

/** The centre of the element, failing unless it is at least 44 x 44 CSS px. */
async function target(b, selector) {
  const r = await b.js(`var e = document.querySelector(${JSON.stringify(selector)});
    if (!e) return null; var r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height];`);
  if (!r) throw new Error(`no ${selector}`);
  if (r[2] < 44 || r[3] < 44) throw new Error(`${selector} is ${r[2]} x ${r[3]} CSS px, under 44 x 44`);
  return [r[0] + r[2] / 2, r[1] + r[3] / 2];
}

async function tap(b, selector) {
  const [x, y] = await target(b, selector);
  await press(b, x, y);
  await sleep(30);
  await lift(b);
}

async function tapBoxClosed(b) {
  const [shown, frames] = await b.js("return [Module.webBox.shown, Module.sdlWeb.pauses]");
  await tap(b, "#nurubero-box[open] button");
  await until(b, BOX_CLOSED(shown, frames), { seconds: 5, what: "the box to close on a tap", stop: null });
}

/** Taps each box closed, also those that follow one another (a bump may say two things), until
 *  the game has gone on for 20 frames with none open. */
async function tapBoxesClosed(b) {
  for (;;) {
    if (await box(b)) {
      await tapBoxClosed(b);
      continue;
    }
    const start = await pauses(b);
    const next = await until(b, `return document.querySelector("#nurubero-box[open]") ? "box" :
                                        Module.sdlWeb.pauses >= ${start + 20} ? "on" : null`,
                             { seconds: 10, what: "20 frames with no box open" });
    if (next === "on") return;
  }
}

/** Put into the page: window.__touchFrames.down and .up, the game's frame count when a finger
 *  last went down and came up. */
const COUNT_TOUCH_FRAMES = `window.__touchFrames = {};
  window.addEventListener("pointerdown", function() { window.__touchFrames.down = Module.sdlWeb.pauses; }, true);
  window.addEventListener("pointerup", function() { window.__touchFrames.up = Module.sdlWeb.pauses; }, true);`;

const canvasRect = (b) => b.js("var r = Module.canvas.getBoundingClientRect(); return [r.left, r.top, r.width, r.height];");

/** Holds a finger at x, y until the canvas changes or a box opens; returns "walked" or the box. */
async function holdToward(b, x, y) {
  const before = (await canvasRGB(b)).rgb;
  await press(b, x, y);
  const end = Date.now() + 5000;
  let outcome = null;
  while (!outcome && Date.now() < end) {
    const open = await box(b);
    if (open) outcome = open;
    else if (differingPixels((await canvasRGB(b)).rgb, before) > 0) outcome = "walked";
    else await sleep(50);
  }
  await lift(b);
  if (!outcome) throw new Error(`holding at ${x}, ${y}: neither a step nor a box`);
  return outcome;
}

/** The scroll (sx, sy) in picture px that takes frame a to frame b: b(x, y) = a(x + sx, y + sy)
 *  for the most sampled pixels outside the pillar (pillar: its pixels in b). */
function screenStep(a, b, pillar) {
  const w = a.width, h = a.height;
  const mine = new Set(pillar.map(([x, y]) => y * w + x));
  const samples = [];
  for (let i = 0; samples.length < 1500; ++i) {
    const x = (i * 7919) % w, y = (i * 104729) % h;
    if (!mine.has(y * w + x)) samples.push([x, y]);
  }
  let best = [0, 0], bestScore = -1;
  for (let sy = -56; sy <= 56; ++sy) {
    for (let sx = -104; sx <= 104; sx += 2) {
      let score = 0, counted = 0;
      for (const [x, y] of samples) {
        const ax = x + sx, ay = y + sy;
        if (ax < 0 || ay < 0 || ax >= w || ay >= h) continue;
        ++counted;
        const i = (y * w + x) * 3, j = (ay * w + ax) * 3;
        if (a.rgb[j] === b.rgb[i] && a.rgb[j + 1] === b.rgb[i + 1] && a.rgb[j + 2] === b.rgb[i + 2]) ++score;
      }
      if (counted > 400 && score / counted > bestScore) { bestScore = score / counted; best = [sx, sy]; }
    }
  }
  if (bestScore < 0.9) throw new Error(`no scroll matches frames a and b (best ${bestScore})`);
  return best;
}

function pillarCentre(pillar) {
  const xs = pillar.map(([x]) => x), ys = pillar.map(([, y]) => y);
  return [(Math.min(...xs) + Math.max(...xs) + 1) / 2, (Math.min(...ys) + Math.max(...ys) + 1) / 2];
}

export default [
  ...Object.entries(PHONES).map(([name, size]) => ({
    name: `a phone held ${name}, touch only: music, boxes, four edges, an ending`,
    engines: ["chromium"],
    seconds: 200,
    async run({ server, browser }) {
      const b = await phone(browser, size);
      await b.open(server.page({ script: pageScript({ hooks: seeded }) }));
      await nextBox(b, { seconds: 30 });
      const note = await b.js("return document.getElementById('note').textContent");
      if (/\bkey/i.test(note) || !/touch|tap/i.test(note)) throw new Error(`the hint on a phone: "${note}"`);
      await sleep(300);
      if (await b.js("return Module.webMixer.musicPlaying()")) throw new Error("music before any tap");
      await tapBoxClosed(b);
      await musicAdvances(b);
      for (let i = 0; i < 2; ++i) {
        await nextBox(b, { seconds: 5 });
        await tapBoxClosed(b);
      }
      const [left, top, width, height] = await canvasRect(b);
      const edges = { top: [left + width / 2, top + 3], bottom: [left + width / 2, top + height - 3],
                      left: [left + 3, top + height / 2], right: [left + width - 3, top + height / 2] };
      for (const [edge, [x, y]] of Object.entries(edges)) {
        const outcome = await holdToward(b, x, y);
        if (outcome !== "walked") {
          if (!/柱|Pillar/.test(outcome.caption)) throw new Error(`toward the ${edge} edge: ${outcome.caption}: ${outcome.text}`);
          await tapBoxClosed(b);
        }
        const start = await pauses(b);
        await until(b, `return Module.sdlWeb.pauses >= ${start + 60} || !!document.querySelector("#nurubero-box[open]")`,
                    { seconds: 10, what: `the step toward the ${edge} edge to end` });
        await tapBoxesClosed(b);
      }
      // Toward the top edge until the game ends: the finger held until a box opens, lifted, and
      // the box (and any that follows it) tapped closed.
      const end = Date.now() + 150000;
      let boxes = 0;
      let holding = false;
      while (!(await b.js("return document.body.classList.contains('ended')"))) {
        if (Date.now() > end) throw new Error(`no ending after ${boxes} boxes`);
        const open = await box(b);
        if (open) {
          if (!boxes && !/柱|Pillar/.test(open.caption)) {
            throw new Error(`holding toward the top wall brought no bump but ${open.caption}: ${open.text}`);
          }
          if (holding) await lift(b);
          holding = false;
          await tapBoxClosed(b);
          ++boxes;
          continue;
        }
        if (!holding) await press(b, ...edges.top);
        holding = true;
        await until(b, "return !!document.querySelector('#nurubero-box[open]')",
                    { seconds: 20, what: "a bump's box while holding toward the top edge" }).catch(() => {});
      }
      if (holding) await lift(b);
      if ((await b.js("return Module.gameStatus")) !== 0) throw new Error("the game did not end well");
      await target(b, "#again");
      const pressed = await b.js("return Module.sdlWeb.pressed.length");
      if (!pressed) throw new Error("no key state came from touch");
    },
  })),
  {
    name: "the 8 walking directions by touch, against the pillar's step on the screen",
    engines: ["chromium"],
    seconds: 180,
    async run({ server, browser }) {
      const start = [6, 6];
      const frame = (x, y) => previewRGB("--seed", SEED, "--x", x, "--y", y);
      const centre = pillarCentre(pillarPixels(...start));
      const neighbours = [];
      for (const dy of [-1, 0, 1]) {
        for (const dx of [-1, 0, 1]) {
          if (dx || dy) {
            const cell = [start[0] + dx, start[1] + dy];
            // where the pillar is drawn, plus how far the view scrolled
            const there = pillarPixels(...cell);
            const scroll = screenStep(frame(...start), frame(...cell), there);
            const [fx, fy] = pillarCentre(there);
            const step = [fx + scroll[0] - centre[0], fy + scroll[1] - centre[1]];
            neighbours.push({ cell, step });
          }
        }
      }

      // A lunge is 48 frames (a quarter of a second here): a finger still down after it walks
      // a second step. The page's own count of the frames each finger was down tells such a
      // hold (a test slowed by a busy machine), and the direction is tried again on a new page.
      const b = await phone(browser, PHONES.lying);
      const url = server.page({ script: pageScript({ hooks: seeded, before: COUNT_TOUCH_FRAMES }) });
      let at, fingerToward;
      async function fresh() {
        await b.open(url);
        for (let i = 0; i < 3; ++i) {
          await nextBox(b, { seconds: i ? 5 : 30 });
          await tapBoxClosed(b);
        }
        await assertSamePicture(b, "--seed", SEED);
        const [left, top, width] = await canvasRect(b);
        const scale = width / 320;
        const stage = await b.js("var r = document.getElementById('stage').getBoundingClientRect(); return [r.left, r.top, r.width, r.height];");
        at = [left + centre[0] * scale, top + centre[1] * scale];
        fingerToward = ([sx, sy]) => {
          const length = Math.hypot(sx, sy);
          // as far as the stage leaves room, so that a few pixels between the pillar's centre
          // and the page's idea of it cannot tip the direction
          let reach = 400;
          for (const [v, lo, hi, p] of [[sx, stage[0], stage[0] + stage[2], at[0]], [sy, stage[1], stage[1] + stage[3], at[1]]]) {
            if (v > 0) reach = Math.min(reach, (hi - 2 - p) / (v / length));
            if (v < 0) reach = Math.min(reach, (p - lo - 2) / (-v / length));
          }
          return [at[0] + (sx / length) * reach, at[1] + (sy / length) * reach];
        };
      }
      /** A finger held toward the screen step for three frames, then the lunge's frames; returns
       *  false when the finger stayed down too long to tell one step. */
      async function lunge(step) {
        const [x, y] = fingerToward(step);
        await b.js("window.__touchFrames = {}");
        await press(b, x, y);
        const down = await until(b, "var t = window.__touchFrames; return t.down !== undefined && t.down + 1",
                                 { seconds: 5, what: "the finger down" }) - 1;
        await framesSince(b, down, 3);
        await lift(b);
        const up = await until(b, "var t = window.__touchFrames; return t.up !== undefined && t.up + 1",
                               { seconds: 5, what: "the finger up" }) - 1;
        await until(b, `return Module.sdlWeb.pauses >= ${down + 70}`,
                    { seconds: 10, what: "the step to end", stop: STOP_ON_BOX }).catch(() => {});
        return up - down < 40;
      }
      await fresh();
      const failures = [];
      let retries = 0;
      for (let n = 0; n < neighbours.length; ++n) {
        const { cell, step } = neighbours[n];
        const [x, y] = fingerToward(step);
        const oneStep = await lunge(step);
        const bump = await box(b);
        if (!oneStep) {
          if (++retries > 3) throw new Error("the finger stayed down past a step four times");
          await fresh();
          --n;
          continue;
        }
        if (bump) {
          // The seed's eight cells around the start are free: a bump is a step the wrong way.
          failures.push(`toward screen step ${step} (finger ${x.toFixed(0)}, ${y.toFixed(0)}): ` +
                        `a bump ("${bump.text}"), not a step to the free cell ${cell}`);
          await tapBoxesClosed(b);
          continue;
        }
        const got = await canvasRGB(b);
        const differing = differingPixels(got.rgb, frame(...cell).rgb);
        if (differing) failures.push(`toward screen step ${step} (finger ${x.toFixed(0)}, ${y.toFixed(0)}): not at cell ${cell} (${differing} pixels differ)`);
        // back to the start the same way
        const back = neighbours.find((m) => m.cell[0] === 2 * start[0] - cell[0] && m.cell[1] === 2 * start[1] - cell[1]);
        if (!(await lunge(back.step))) {
          if (++retries > 3) throw new Error("the finger stayed down past a step four times");
          await fresh();
          continue;
        }
        const home = differingPixels((await canvasRGB(b)).rgb, frame(...start).rgb);
        if (home) throw new Error(`after the step toward ${step} and back the pillar is not at the start; ${failures.join("; ")}`);
      }
      if (failures.length) throw new Error(failures.join("\n"));
    },
  },
];
