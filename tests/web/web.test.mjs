// The web folder played in Chromium, Firefox ESR and WebKitGTK: every case in the engines it is
// for, one engine after another, one browser at a time. Run by scripts/test-web, which sets
// NURUBERO_WEB_FOLDER (what scripts/build-web left), NURUBERO_FRAME_PREVIEW (the desktop build's
// frame_preview), PULSE_SERVER and DISPLAY; NURUBERO_WEB_ENGINES picks engines (default all).
import { test, before, after } from "node:test";
import { ENGINES, openBrowser } from "./lib/browsers.mjs";
import { startServer } from "./lib/server.mjs";
import desktop from "./cases/desktop.mjs";
import sound from "./cases/sound.mjs";
import layout from "./cases/layout.mjs";
import phone from "./cases/phone.mjs";
import dist from "./cases/dist.mjs";

const folder = process.env.NURUBERO_WEB_FOLDER;
if (!folder || !process.env.NURUBERO_FRAME_PREVIEW) {
  throw new Error("NURUBERO_WEB_FOLDER and NURUBERO_FRAME_PREVIEW must be set (scripts/test-web sets them)");
}
const engines = (process.env.NURUBERO_WEB_ENGINES || ENGINES.join(","))
  .split(",").map((e) => e.trim()).filter(Boolean);
for (const engine of engines) {
  if (!ENGINES.includes(engine)) throw new Error(`NURUBERO_WEB_ENGINES: no engine "${engine}"`);
}

let server;
before(async () => { server = await startServer(folder); });
after(() => server.close());

// Each case: {name, engines: the engines it runs in (default all), seconds: its limit,
// run(context)}; context: {engine, folder, server, browser(options) -> an open browser that is
// closed after the case}.
const cases = [...desktop, ...sound, ...layout, ...phone, ...dist];
for (const engine of engines) {
  for (const c of cases) {
    if (c.engines && !c.engines.includes(engine)) continue;
    test(`${c.name} [${engine}]`, { timeout: (c.seconds || 120) * 1000 }, async () => {
      const open = [];
      const context = {
        engine, folder, server,
        async browser(options = {}) {
          const b = await openBrowser(engine, options);
          open.push(b);
          return b;
        },
      };
      try {
        await c.run(context);
      } finally {
        for (const b of open) await b.close();
      }
    });
  }
}
