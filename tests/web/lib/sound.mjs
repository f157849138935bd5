// The music as the page plays it: Module.webMixer.music, the <audio> element.
import { until, sleep } from "./game.mjs";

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
