// The web page's figures in each browser engine: cold loads to the first frame and the first box,
// and the browser's processor use at rest against the same engine running an empty 5 ms loop.
//
// usage: tests/support/run-with-null-sink tests/support/run-with-xvfb \
//          node bench/web/engine_figures.mjs WEB_FOLDER [--loads N] [--seconds S] [--engines a,b]
//
// - Cold load: a fresh browser with an empty profile for each load (no cache, no service
//   worker), the folder served on 127.0.0.1; ms from the navigation's start to the first canvas
//   update (Module.sdlWeb.firstShownAt) and to the first box opening (seen by a mutation
//   observer put into the page before its own scripts); median and range of N loads.
// - At rest: processor time of all the engine's processes (the browser and its helpers; the
//   WebDriver server and Node aside) over S seconds, with the game waiting for a key after its
//   prologue and the music playing, then the same browser on a page whose only work is a 5 ms
//   timer loop, and on that page with the game's music looping in an <audio> element; the game's
//   ratio to each.
// Prints one line per engine and figure. Needs a display for WebKit's MiniBrowser and a sound
// server for the music (the two wrappers in the usage line give both).
import { readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { ENGINES, openBrowser } from "../../tests/web/lib/browsers.mjs";
import { startServer } from "../../tests/web/lib/server.mjs";
import { pageScript, sleep, until } from "../../tests/web/lib/game.mjs";

const EMPTY_LOOP = `<!DOCTYPE html><html><head><meta charset="utf-8"><title>empty loop</title>
</head><body><script>function pass() { setTimeout(pass, 5); } pass();</script></body></html>`;

// The empty loop with the game's music looping in an <audio> element, started by a key press as
// the page's is: what the game costs beyond its music.
const emptyLoopWithMusic = (music) => EMPTY_LOOP.replace("</body>", `<audio src="${music}" loop>
</audio><script>addEventListener("keydown", function() {
  document.querySelector("audio").play(); });</script></body>`);

// Notes when the first box opens, in ms since the navigation (as firstShownAt is).
const WATCH_BOX = `new MutationObserver(function(changes, observer) {
    if (!document.querySelector("#nurubero-box[open]")) return;
    window.nuruberoFirstBoxAt = performance.now();
    observer.disconnect();
  }).observe(document, {subtree: true, childList: true, attributes: true,
                        attributeFilter: ["open"]});`;

function options(argv) {
  const out = { folder: null, loads: 5, seconds: 10, engines: ENGINES };
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === "--loads") out.loads = Number(argv[++i]);
    else if (argv[i] === "--seconds") out.seconds = Number(argv[++i]);
    else if (argv[i] === "--engines") out.engines = argv[++i].split(",");
    else out.folder = argv[i];
  }
  if (!out.folder) throw new Error("usage: engine_figures.mjs WEB_FOLDER [--loads N] " +
                                   "[--seconds S] [--engines chromium,firefox,webkit]");
  return out;
}

/** The pid of the engine's own top process: the browser, or for WebKit the WebDriver server,
 *  whose children are the browser's processes. */
function rootPid(b) {
  return b.engine === "webkit" ? b.driver.pid : b.browser.process().pid;
}

/** Every process below pid (pid itself too unless it is WebKit's WebDriver server). */
function processes(b) {
  const children = new Map();
  for (const entry of readdirSync("/proc").filter((e) => /^[0-9]+$/.test(e))) {
    try {
      const fields = readFileSync(`/proc/${entry}/stat`, "utf8").split(")").pop().trim().split(" ");
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch {
      // the process ended while we looked
    }
  }
  const found = b.engine === "webkit" ? [] : [rootPid(b)];
  const todo = [rootPid(b)];
  while (todo.length) {
    for (const child of children.get(todo.pop()) || []) {
      found.push(child);
      todo.push(child);
    }
  }
  return found;
}

/** Processor seconds (user and system) used so far by the processes. */
function cpuSeconds(pids) {
  let ticks = 0;
  for (const pid of pids) {
    try {
      const fields = readFileSync(`/proc/${pid}/stat`, "utf8").split(")").pop().trim().split(" ");
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch {
      // ended
    }
  }
  return ticks / 100; // Linux's USER_HZ
}

/** Share of one core the engine's processes use over seconds. */
async function atRest(b, seconds) {
  const pids = processes(b);
  const start = cpuSeconds(pids);
  await sleep(seconds * 1000);
  return (cpuSeconds(pids) - start) / seconds;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

function summary(values) {
  return `median ${median(values).toFixed(0)} ms ` +
         `(${Math.min(...values).toFixed(0)} to ${Math.max(...values).toFixed(0)}, ` +
         `${values.length} loads)`;
}

async function coldLoads(engine, server, loads) {
  const frames = [];
  const boxes = [];
  for (let i = 0; i < loads; ++i) {
    const b = await openBrowser(engine);
    try {
      await b.open(server.page({ script: pageScript({ before: WATCH_BOX }) }));
      frames.push(await until(b, "return window.Module && Module.sdlWeb && Module.sdlWeb.firstShownAt",
                              { seconds: 30, what: "the first frame" }));
      boxes.push(await until(b, "return window.nuruberoFirstBoxAt",
                             { seconds: 30, what: "the first box" }));
    } finally {
      await b.close();
    }
  }
  return { frames, boxes };
}

async function restFigures(engine, server, seconds) {
  const b = await openBrowser(engine);
  try {
    await b.open(server.page({ script: pageScript() }));
    for (let shown = 1; shown <= 3; ++shown) {
      await until(b, `return Module.webBox && Module.webBox.shown >= ${shown} &&
                             !!document.querySelector("#nurubero-box[open]")`,
                  { seconds: 30, what: `box ${shown}` });
      await b.press("Enter");
    }
    await until(b, `return !document.querySelector("#nurubero-box[open]")`,
                { what: "the prologue's end" });
    const music = await until(b, "return Module.webMixer.musicPlaying()", { seconds: 10,
                                 what: "the music" }).catch(() => false);
    const musicFile = await b.js("return Module.webMixer.musicFile");
    await sleep(2000);
    const game = await atRest(b, seconds);
    await b.open(server.page({ files: { "index.html": EMPTY_LOOP } }));
    await sleep(2000);
    const empty = await atRest(b, seconds);
    await b.open(server.page({ files: { "index.html": emptyLoopWithMusic(musicFile) } }));
    await b.press("a");
    await until(b, `var m = document.querySelector("audio"); return m && m.currentTime > 0;`,
                { what: "the empty page's music" });
    await sleep(2000);
    const emptyWithMusic = await atRest(b, seconds);
    return { game, empty, emptyWithMusic, music };
  } finally {
    await b.close();
  }
}

async function main() {
  const args = options(process.argv.slice(2));
  const server = await startServer(args.folder);
  try {
    for (const engine of args.engines) {
      const { frames, boxes } = await coldLoads(engine, server, args.loads);
      console.log(`${engine}: navigation to first frame: ${summary(frames)}`);
      console.log(`${engine}: navigation to first box: ${summary(boxes)}`);
      const rest = await restFigures(engine, server, args.seconds);
      const ratio = (base) => (base ? (rest.game / base).toFixed(2) : "-");
      console.log(`${engine}: at rest, the engine's processes: game ${(100 * rest.game).toFixed(1)} % ` +
                  `of one core (music ${rest.music ? "playing" : "not playing"}); empty 5 ms loop ` +
                  `${(100 * rest.empty).toFixed(1)} %, ratio ${ratio(rest.empty)}; empty loop ` +
                  `with the same music playing ${(100 * rest.emptyWithMusic).toFixed(1)} %, ratio ` +
                  `${ratio(rest.emptyWithMusic)}`);
    }
  } finally {
    await server.close();
  }
}

await main();
