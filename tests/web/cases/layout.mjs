// The picture's size and fullscreen: a whole number of device pixels per picture pixel, the
// largest that fits, at the device pixel ratios of desktops and phones and at stage sizes whose
// ratio's fraction is .5 or more (Chromium's emulation); Alt+Enter during a box and leaving
// fullscreen by the browser's means (every engine).
import { pageScript, nextBox, until, sleep, assertLargestWholeScale, LAYOUT, RECORD_FULLSCREEN } from "../lib/game.mjs";
import { altEnter, FULLSCREEN } from "./desktop.mjs";

// Window sizes in CSS px: desktops (1000 x 700 leaves a stage of about 3.1 x 2.8 picture sizes),
// phones upright and lying, the size whose ended banner covered the picture.
const SIZES = [[1000, 700], [1024, 768], [1280, 657], [390, 844], [844, 390], [1366, 768]];
const RATIOS = [1, 1.25, 1.5, 2, 3];

export default [
  ...RATIOS.map((ratio) => ({
    name: `the largest whole scale in device pixels at ratio ${ratio}`,
    engines: ["chromium"],
    seconds: 60,
    async run({ server, browser }) {
      const b = await browser({ viewport: { width: SIZES[0][0], height: SIZES[0][1] },
                                deviceScaleFactor: ratio });
      await b.open(server.page({ script: pageScript() }));
      await nextBox(b, { seconds: 30 });
      const failures = [];
      for (const [width, height] of SIZES) {
        await b.cdp("Emulation.setDeviceMetricsOverride",
                    { width, height, deviceScaleFactor: ratio, mobile: false });
        await until(b, `return innerWidth === ${width} && innerHeight === ${height}`,
                    { seconds: 5, what: `a ${width} x ${height} window` });
        await sleep(200);
        try {
          await assertLargestWholeScale(b);
        } catch (e) {
          failures.push(`${width} x ${height}: ${e.message}`);
        }
      }
      if (failures.length) throw new Error(failures.join("\n"));
    },
  })),
  {
    name: "Alt+Enter during a box: fullscreen, the box stays; leaving it is noticed",
    seconds: 60,
    async run({ engine, server, browser }) {
      const b = await browser();
      await b.open(server.page({ script: pageScript({ before: RECORD_FULLSCREEN }) }));
      const first = await nextBox(b, { seconds: 30 });
      await altEnter(b);
      if (engine === "firefox") {
        // Headless Firefox refuses every fullscreen request; what the page asks for is checked.
        await until(b, "return window.__fullscreenRequests.indexOf('stage') >= 0",
                    { seconds: 5, what: "a fullscreen request for the stage" });
      } else {
        await until(b, FULLSCREEN, { seconds: 5, what: "fullscreen" });
        await until(b, "return document.body.dataset.fullscreen === '1'",
                    { seconds: 5, what: "document.body.dataset.fullscreen 1" });
      }
      await sleep(300);
      const still = await b.js("var o = document.querySelector('#nurubero-box[open]');" +
                               "return o && o.querySelector('.box-text').textContent;");
      if (still !== first.text) throw new Error(`the box "${first.text}" did not stay open (now ${still})`);
      if (engine === "firefox") return;
      // The browser's own way out (its Esc is not the page's to see).
      await b.js("document.exitFullscreen()");
      await until(b, "return !document.fullscreenElement && document.body.dataset.fullscreen === '0'",
                  { seconds: 2, what: "document.body.dataset.fullscreen 0 after leaving fullscreen" });
      const layout = await b.js(LAYOUT);
      if (layout.canvas[3] > layout.room[1] + 0.01) throw new Error(`picture cut off after fullscreen: ${JSON.stringify(layout)}`);
    },
  },
];
