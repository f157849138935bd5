// The music, in every engine: it starts with the first input that browsers count as the player's
// (also when Escape, Alt or Alt+Enter came first), it loops past its end from a plain server
// without Range requests and from scripts/serve-web, and a browser that cannot play OGG Vorbis
// gets the second encoding.
import { existsSync } from "node:fs";
import { pageScript, nextBox, until, sleep } from "../lib/game.mjs";
import { startProgram } from "../lib/server.mjs";
import { musicAdvances, musicLoops, shortMusic, folderWith, MUSIC } from "../lib/sound.mjs";
import { altEnter } from "./desktop.mjs";

const TRACK_SECONDS = 3;
const SERVE_WEB = new URL("../../../scripts/serve-web", import.meta.url).pathname;

/** The header says the sound is on exactly when the page's mixer says it is. */
async function assertSoundNote(b) {
  const [on, note] = await b.js("return [Module.webMixer.soundOn ? Module.webMixer.soundOn() : null, " +
                                "document.getElementById('note').textContent]");
  if (on !== true) throw new Error(`Module.webMixer.soundOn() is ${on} while the music plays`);
  if (!/Sound is on/.test(note)) throw new Error(`the header says "${note}"`);
}

const firstInputs = {
  Escape: (b) => b.press("Escape"),
  Alt: (b) => b.press("Alt"),
  "Alt+Enter": altEnter,
};

/** Plays the music from a server program over a copy of the folder whose music is a short
 *  track, and lets it play past its end. */
async function loopsFrom(context, command, what) {
  const copy = folderWith(context.folder, shortMusic(context.folder, TRACK_SECONDS));
  const server = await startProgram(command(copy.path));
  try {
    const b = await context.browser();
    await b.open(`${server.origin}/index.html`);
    await nextBox(b, { seconds: 30 });
    await b.press("a");
    await musicLoops(b, TRACK_SECONDS);
    const state = await b.js(MUSIC);
    if (!state.loop) throw new Error(`${what}: the music element does not loop`);
  } finally {
    await server.close();
    copy.remove();
  }
}

export default [
  ...Object.entries(firstInputs).map(([name, input]) => ({
    name: `the music after ${name} first, then a letter key`,
    seconds: 60,
    async run({ server, browser }) {
      const b = await browser();
      await b.open(server.page({ script: pageScript() }));
      await nextBox(b, { seconds: 30 });
      await input(b);
      await sleep(300);
      if (await b.js("return document.fullscreenElement !== null")) {
        await b.js("document.exitFullscreen()");
      }
      await b.press("a");
      await musicAdvances(b);
      await assertSoundNote(b);
    },
  })),
  {
    name: "the music loops past its end from python3 -m http.server (no Range)",
    seconds: 60,
    run: (context) => loopsFrom(context, (dir) => ["python3", "-u", "-m", "http.server", "0",
                                                   "--bind", "127.0.0.1", "--directory", dir],
                                "python3 -m http.server"),
  },
  {
    name: "the music loops past its end from scripts/serve-web (Range)",
    seconds: 60,
    async run(context) {
      if (!existsSync(SERVE_WEB)) throw new Error("scripts/serve-web is not there");
      await loopsFrom(context, (dir) => [SERVE_WEB, dir, "--port", "0", "--quiet"], "serve-web");
    },
  },
  {
    name: "a browser without OGG Vorbis plays the second encoding, and only it is fetched",
    seconds: 60,
    async run({ server, browser }) {
      const log = [];
      const b = await browser();
      await b.open(server.page({ log, script: pageScript({ before: `
        var plays = HTMLMediaElement.prototype.canPlayType;
        HTMLMediaElement.prototype.canPlayType = function(type) {
          return /ogg|vorbis/i.test(type) ? "" : plays.call(this, type);
        };` }) }));
      await nextBox(b, { seconds: 30 });
      await b.press("a");
      const format = await b.js("return Module.webMixer.format");
      if (format !== "mp3") throw new Error(`Module.webMixer.format is ${format}`);
      await musicAdvances(b);
      // the element may play a blob of the fetched file: what was fetched tells the encoding
      if (!log.some((line) => /\/data\/sounds\/[^ ]*\.(mp3|m4a) /.test(line))) {
        throw new Error(`the second encoding was never fetched: ${log.filter((l) => /sounds/.test(l))}`);
      }
      const oggs = log.filter((line) => /\/data\/sounds\/[^ ]*\.ogg /.test(line));
      if (oggs.length) throw new Error(`the OGG music was fetched too: ${oggs[0]}`);
      await assertSoundNote(b);
    },
  },
];
