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
      await b.open(server.page({ script: pageScript() }));
      await nextBox(b, { seconds: 30 });
      await until(b, "return !!(navigator.serviceWorker && navigator.serviceWorker.controller) || " +
                     "(navigator.serviceWorker && navigator.serviceWorker.ready.then(function(r) { return !!r.active && r.active.state === 'activated'; }))",
                  { seconds: 20, what: "an active service worker" });
      const { installabilityErrors: errors } = await b.cdp("Page.getInstallabilityErrors");
      if (!errors || errors.length) throw new Error(`installability errors: ${JSON.stringify(errors)}`);
      await b.cdp("Network.enable");
      await b.cdp("Network.emulateNetworkConditions",
                  { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
      await b.reload();
      const first = await nextBox(b, { seconds: 30 });
      if (!first.caption) throw new Error("no first box offline");
      if ((await canvasColours(b)) < 10) throw new Error("the canvas is blank offline");
    },
  },
];
