// The keyboard player's cases, in every engine: the prologue and two moves pixel for pixel
// against frame_preview with the boxes beside the pillar, the largest whole scale, Alt+Enter
// fullscreen and back, the first Japanese box, walking to an ending, the missing tile sheet's
// Error box, the music after the first key.
import {
  SEED, seeded, pageScript, until, nextBox, box, closeBox, pauses, move, prologue, sleep,
  assertSamePicture, assertLargestWholeScale, pillarPixels, RECORD_FULLSCREEN, STOP_ON_BOX,
} from "../lib/game.mjs";
import { musicAdvances } from "../lib/sound.mjs";

function overlap(a, b) {
  return Math.max(0, Math.min(a[0] + a[2], b[0] + b[2]) - Math.max(a[0], b[0])) *
         Math.max(0, Math.min(a[1] + a[3], b[1] + b[3]) - Math.max(a[1], b[1]));
}

/** The box rect (CSS px) covers none of the pillar's pixels as the canvas shows them and stands
 *  at most 16 CSS px from them. */
async function assertBesidePillar(b, rect, pillar) {
  const [left, top, width] = await b.js(`var r = Module.canvas.getBoundingClientRect();
                                         return [r.left, r.top, r.width];`);
  const scale = width / 320;
  const covered = pillar.filter(([x, y]) => overlap(rect, [left + x * scale, top + y * scale, scale, scale]) > 0);
  if (covered.length) throw new Error(`box ${rect} covers ${covered.length} of the pillar's ${pillar.length} pixels`);
  const xs = pillar.map(([x]) => left + x * scale), ys = pillar.map(([, y]) => top + y * scale);
  const shown = [Math.min(...xs), Math.min(...ys)];
  shown.push(Math.max(...xs) + scale - shown[0], Math.max(...ys) + scale - shown[1]);
  const gapX = Math.max(shown[0] - (rect[0] + rect[2]), rect[0] - (shown[0] + shown[2]), 0);
  const gapY = Math.max(shown[1] - (rect[1] + rect[3]), rect[1] - (shown[1] + shown[3]), 0);
  if (Math.max(gapX, gapY) > 16) throw new Error(`box ${rect} stands ${gapX}, ${gapY} away from ${shown}`);
}

/** Alt+Enter as a keyboard gives it. */
export async function altEnter(b) {
  await b.key("Alt", "down");
  await b.key("Enter", "down");
  await b.key("Enter", "up");
  await b.key("Alt", "up");
}

export const FULLSCREEN = "return document.fullscreenElement === document.getElementById('stage')";

async function altEnterFullscreen(b) {
  await altEnter(b);
  if (b.engine === "firefox") {
    // Headless Firefox refuses every fullscreen request; what the page asks for is checked.
    await until(b, "return window.__fullscreenRequests.indexOf('stage') >= 0",
                { seconds: 5, what: "a fullscreen request for the stage" });
    return;
  }
  await until(b, FULLSCREEN, { seconds: 5, what: "fullscreen" });
  await until(b, "return document.getElementById('stage').getBoundingClientRect().height >= window.innerHeight - 0.5",
              { seconds: 5, what: "the stage to cover the page" });
  await assertLargestWholeScale(b, { least: 2 });
  await altEnter(b);
  await until(b, "return !document.fullscreenElement", { seconds: 5, what: "the window again" });
}

export default [
  {
    name: "prologue and two moves as frame_preview draws them, whole scale, Alt+Enter",
    seconds: 120,
    async run({ server, browser }) {
      const b = await browser();
      await b.open(server.page({ script: pageScript({ hooks: seeded, before: RECORD_FULLSCREEN }) }));
      await nextBox(b, { seconds: 30 });
      if (!(await b.js("return Module.sdlWeb.shown"))) throw new Error("no frame reached the canvas");
      const title = await b.js("return document.title");
      if (title !== "ヌルベロ") throw new Error(`title ${title}`);
      await assertLargestWholeScale(b, { least: 2 });
      await assertSamePicture(b, "--seed", SEED);
      const pillar = pillarPixels();
      if (!pillar.length) throw new Error("frame_preview shows no pillar");
      const captions = [];
      for (let n = 0; n < 3; ++n) {
        const open = await nextBox(b, { seconds: 5 });
        captions.push(open.caption);
        if (!open.speaker) throw new Error("the box knows no speaker");
        await assertBesidePillar(b, open.rect, pillar);
        const before = await pauses(b);
        await sleep(500);
        if ((await pauses(b)) !== before) throw new Error("the game went on while a box was open");
        await closeBox(b);
      }
      if (captions.join("|") !== "Prologue|Prologue|How to play") throw new Error(`captions ${captions}`);
      await until(b, `return Module.sdlWeb.pauses > ${(await pauses(b)) + 10}`, { seconds: 5, what: "the game to go on" });
      if ((await b.js("return Module.sdlWeb.pressed")).includes(13)) throw new Error("a Return reached the game");
      await move(b, "ArrowRight");
      await assertSamePicture(b, "--seed", SEED, "--x", 7, "--y", 5);
      await move(b, "ArrowDown");
      await assertSamePicture(b, "--seed", SEED, "--x", 8, "--y", 6);
      await altEnterFullscreen(b);
    },
  },
  {
    name: "a key held while a box is open does not walk once the box's OK button closes it",
    seconds: 90,
    async run({ server, browser }) {
      const b = await browser();
      await b.open(server.page({ script: pageScript({ hooks: seeded }) }));
      for (let i = 0; i < 2; ++i) {
        await nextBox(b, { seconds: i ? 5 : 30 });
        await closeBox(b);
      }
      await nextBox(b, { seconds: 5, caption: "How to play" });
      await b.key("ArrowRight", "down");
      await sleep(200);
      await closeBox(b, (br) => br.click("#nurubero-box[open] button"));
      const start = await pauses(b);
      await until(b, `return Module.sdlWeb.pauses >= ${start + 70}`,
                  { seconds: 10, what: "70 frames after the box", stop: STOP_ON_BOX });
      const pressed = await b.js("return Module.sdlWeb.pressed");
      const held = await b.js("return Module.sdlWeb.held ? Module.sdlWeb.held() : []");
      await b.key("ArrowRight", "up");
      if (pressed.includes(275)) throw new Error(`the held Right arrow reached the game (pressed ${pressed})`);
      if (held.includes(275)) throw new Error(`SDL sees the Right arrow held (${held})`);
      await assertSamePicture(b, "--seed", SEED);
    },
  },
  {
    name: "the first box in Japanese",
    seconds: 60,
    async run({ server, browser }) {
      const b = await browser({ language: "ja_JP.UTF-8" });
      await b.open(server.page({ script: pageScript({ languages: ["ja", "en-US"] }) }));
      const first = await nextBox(b, { seconds: 30 });
      if (first.caption !== "プロローグ" || first.text !== "私は柱だ。") {
        throw new Error(`first box ${first.caption}: ${first.text}`);
      }
    },
  },
  {
    name: "walking up to an ending",
    seconds: 180,
    async run({ server, browser }) {
      const b = await browser({ language: "ja_JP.UTF-8" });
      await b.open(server.page({ script: pageScript({ languages: ["ja"], hooks: seeded }) }));
      await prologue(b);
      await walkToEnding(b, async () => { await b.key("ArrowUp", "down"); },
                         async (br) => br.press("Enter"));
      await b.key("ArrowUp", "up");
    },
  },
  {
    name: "the missing tile sheet's Error box",
    seconds: 60,
    async run({ server, browser }) {
      const b = await browser();
      await b.open(server.page({ script: pageScript({
        hooks: 'h.whenFilesReady(function(fs) { fs.unlink("/nurubero/data/images/Merva071006-2.png"); });' }) }));
      const error = await nextBox(b, { seconds: 30, caption: "Error" });
      if (!error.text.startsWith("Exception: failed load tile")) throw new Error(`Error box: ${error.text}`);
      await closeBox(b);
      await until(b, "return document.body.classList.contains('ended')", { seconds: 5, what: "the page to end", stop: null });
      const status = await b.js("return Module.gameStatus");
      if (status !== -1) throw new Error(`status ${status}`);
    },
  },
  {
    name: "the music after the first key",
    seconds: 60,
    async run({ server, browser }) {
      const b = await browser();
      await b.open(server.page({ script: pageScript() }));
      await nextBox(b, { seconds: 30 });
      await sleep(500);
      if (await b.js("return Module.webMixer.musicPlaying()")) throw new Error("music before any key");
      await b.press("a");
      await musicAdvances(b);
    },
  },
];

/** Keeps walking (start) and closing every box (close) until the game ends; the first bump's
 *  box is the pillar's, the last the epilogue's, the page offers a new game. */
export async function walkToEnding(b, start, close, { seconds = 150 } = {}) {
  await start();
  const seen = [];
  const end = Date.now() + seconds * 1000;
  while (!(await b.js("return document.body.classList.contains('ended')"))) {
    if (Date.now() > end) throw new Error(`no ending after ${seen.length} boxes`);
    const open = await box(b);
    if (open) {
      seen.push(open);
      if (open.caption === "Error") throw new Error(`an Error box: ${open.text}`);
      await closeBox(b, close);
    } else {
      await sleep(25);
    }
  }
  if (!seen.length || !["柱", "Pillar"].includes(seen[0].caption)) {
    throw new Error(`the first bump's box was ${JSON.stringify(seen[0])}`);
  }
  const last = seen[seen.length - 1];
  if (!["エピローグ", "Epilogue"].includes(last.caption) || last.text !== "END") {
    throw new Error(`the last box was ${last.caption}: ${last.text}`);
  }
  if ((await b.js("return Module.gameStatus")) !== 0) throw new Error("status not 0");
  if (!((await b.js("return Module.webMixer.beeps")) > 0)) throw new Error("no bump beeped");
  if (!(await b.js("return document.getElementById('again').offsetParent !== null"))) {
    throw new Error("no offer of a new game");
  }
  return seen;
}
