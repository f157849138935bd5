// The music as the page plays it: Module.webMixer.music, the <audio> element.
import { until, sleep } from "./game.mjs";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

export const MUSIC = `var m = window.Module && Module.webMixer && Module.webMixer.music;
  if (!m) return null;
  return {time: m.currentTime, paused: m.paused, ended: m.ended, loop: m.loop,
          error: m.error && m.error.code, src: m.currentSrc, duration: m.duration};`;

/** Waits until the music element's currentTime has advanced by half a second while it plays;
 *  fails at once when the element has an error or has ended. Returns its state. */
export async function musicAdvances(b, { seconds = 15 } = {}) {
  const first = await until(b, `var m = window.Module && Module.webMixer && Module.webMixer.music;
    return m && !m.paused && m.currentTime > 0 ? m.currentTime : 0;`,
    { seconds, what: "the music to play", stop: MUSIC_STOP });
  return until(b, `var m = Module.webMixer.music;
    return !m.paused && m.currentTime > ${first} + 0.5 ? {time: m.currentTime, src: m.currentSrc} : null;`,
    { seconds, what: "the music's time to advance", stop: MUSIC_STOP });
}

export const MUSIC_STOP = `var m = window.Module && Module.webMixer && Module.webMixer.music;
  if (m && m.error) return "the music element failed (error " + m.error.code + ")";
  if (m && m.ended) return "the music ended";
  return null;`;
export { sleep };

const MUSIC_FILE = /^soleno[^/]*\.(ogg|mp3)$/;

/** A short test track (seconds long, a plain tone) in each encoding the folder's music has, by
 *  sox: {"data/sounds/NAME.ogg": Buffer, ...}, to be served in place of the music. */
export function shortMusic(folder, seconds = 3) {
  const sounds = join(folder, "data", "sounds");
  const work = mkdtempSync(join(tmpdir(), "nurubero-track-"));
  try {
    const files = {};
    for (const name of readdirSync(sounds).filter((n) => MUSIC_FILE.test(n))) {
      const out = join(work, name);
      execFileSync("sox", ["-n", "-r", "44100", "-c", "2", out, "synth", String(seconds),
                           "sine", "330", "vol", "0.2"], { stdio: "ignore" });
      files[`data/sounds/${name}`] = readFileSync(out);
    }
    if (!Object.keys(files).length) throw new Error(`no music in ${sounds}`);
    return files;
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

/** A copy of the web folder made of links to it, with files (relative path -> Buffer) written
 *  in place of theirs; removed by the returned function. */
export function folderWith(folder, files) {
  const copy = mkdtempSync(join(tmpdir(), "nurubero-web-copy-"));
  execFileSync("cp", ["-as", `${resolve(folder)}/.`, copy]);
  for (const [name, body] of Object.entries(files)) {
    rmSync(join(copy, name), { force: true });
    writeFileSync(join(copy, name), body);
  }
  return { path: copy, remove: () => rmSync(copy, { recursive: true, force: true }) };
}

/** Plays the music past the end of a short track: its time must wrap round to the start while
 *  the element neither ends nor fails, then advance again. */
export async function musicLoops(b, trackSeconds) {
  await musicAdvances(b);
  const wrapped = await until(b, `var m = Module.webMixer.music, w = window.__musicWatch;
      if (!w) w = window.__musicWatch = {last: m.currentTime, wraps: 0};
      if (m.currentTime + 0.5 < w.last) w.wraps++;
      w.last = m.currentTime;
      return w.wraps > 0 && m.currentTime > 0.3 && !m.paused ? w.wraps : 0;`,
    { seconds: trackSeconds + 10, what: "the music to loop round", stop: MUSIC_STOP });
  return wrapped;
}
