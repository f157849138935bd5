// The zip and the kept game: index.html at the zip's root, the unpacked zip opened from file://
// in every engine, and (Chromium) a reload with the network cut off after one visit, with a
// manifest Chromium finds installable.
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pageScript, nextBox, until, canvasColours } from "../lib/game.mjs";

export default [
  {
    name: "the zip: index.html at its root, played from file://",
    seconds: 90,
    async run({ folder, browser }) {
      const zip = `${folder}.zip`;
      if (!existsSync(zip)) throw new Error(`no zip beside the folder: ${zip}`);
      const names = execFileSync("unzip", ["-Z1", zip], { encoding: "utf8" }).split("\n");
      if (!names.includes("index.html")) {
        throw new Error(`index.html is not at the zip's root (${names.filter((n) => n.endsWith("index.html"))})`);
      }
      const unpacked = mkdtempSync(join(tmpdir(), "nurubero-zip-"));
      try {
        execFileSync("unzip", ["-q", zip, "-d", unpacked]);
        const b = await browser();
        await b.open(`file://${unpacked}/index.html`);
        await nextBox(b, { seconds: 45 });
        const colours = await canvasColours(b);
        if (colours < 10) throw new Error(`the canvas is blank (${colours} colours)`);
      } finally {
        rmSync(unpacked, { recursive: true, force: true });
      }
    },
  },
  {
    name: "after one visit a reload without network plays; installable",
    engines: ["chromium"],
    seconds: 90,
    async run({ server, browser }) {
      const b = await browser();
      // The worker keeps index.html only as built (it checks each file's hash), so the page is
      // served unmodified and the tests' script comes from the browser instead, on every load.
      await b.cdp("Page.addScriptToEvaluateOnNewDocument", { source: pageScript() });
      const log = [];
      const setup = { log };
      await b.open(server.page(setup));
      await nextBox(b, { seconds: 30 });
      const served = log.find((line) => line.startsWith("GET /index.html "));
      if (!served) throw new Error(`index.html was not fetched: ${log.join("; ")}`);
      await until(b, "return !!(navigator.serviceWorker && navigator.serviceWorker.controller)",
                  { seconds: 30, what: "a service worker to control the page" });
      const { installabilityErrors: errors } = await b.cdp("Page.getInstallabilityErrors");
      if (!errors || errors.length) throw new Error(`installability errors: ${JSON.stringify(errors)}`);
      // Offline as the browser sees it, and the server answering nothing at all for this case:
      // whatever the reload shows came from what the worker kept.
      await b.cdp("Network.enable");
      await b.cdp("Network.emulateNetworkConditions",
                  { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
      setup.down = true;
      log.length = 0;
      await b.reload();
      const first = await nextBox(b, { seconds: 30 }).catch((e) => {
        throw new Error(`${e.message}; the server was asked for: ${log.join("; ") || "nothing"}`);
      });
      if (first.caption !== "Prologue") throw new Error(`the first box offline: ${first.caption}: ${first.text}`);
      if ((await canvasColours(b)) < 10) throw new Error("the canvas is blank offline");
    },
  },
];
