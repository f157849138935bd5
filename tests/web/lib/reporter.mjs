// node --test reporter for the web suite: one line per case and engine as it ends ("ok" or
// "FAILED" with the reason), what the cases printed, and "web: N passed, N failed" last.
export default async function* reporter(source) {
  let passed = 0, failed = 0;
  for await (const { type, data } of source) {
    if (type === "test:stdout" || type === "test:stderr") {
      yield data.message;
    } else if ((type === "test:pass" || type === "test:fail") && data.details?.type !== "suite") {
      const seconds = ((data.details?.duration_ms || 0) / 1000).toFixed(1);
      if (type === "test:pass" && data.skip) {
        continue; // left out by --test-name-pattern
      } else if (type === "test:pass") {
        ++passed;
        yield `ok: ${data.name} (${seconds} s)\n`;
      } else {
        ++failed;
        const error = data.details?.error;
        const cause = error?.cause || error;
        const text = cause?.stack || cause?.message || String(cause);
        yield `FAILED: ${data.name} (${seconds} s)\n  ${String(text).split("\n").slice(0, 8).join("\n  ")}\n`;
      }
    }
  }
  yield `web: ${passed} passed, ${failed} failed\n`;
}
