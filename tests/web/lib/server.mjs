// The tests' web server: the web folder on 127.0.0.1, each case's page under its own path prefix
// with the case's <script> put at the top of index.html's <head>, files swapped per case, and
// HTTP Range requests answered or not (a plain server's behaviour, like python3 -m http.server).
//
// A page is opened as  http://127.0.0.1:PORT/c/<id>/index.html : every file under /c/<id>/ is
// the folder's file of the same name (or the case's replacement), so the page's relative fetches,
// its service worker's scope and reloads all keep the case's script.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { createReadStream } from "node:fs";
import { join, normalize, extname } from "node:path";
import { spawn } from "node:child_process";
import { createInterface } from "node:readline";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".webmanifest": "application/manifest+json",
  ".json": "application/json", ".png": "image/png", ".ogg": "audio/ogg", ".mp3": "audio/mpeg",
  ".m4a": "audio/mp4", ".txt": "text/plain; charset=utf-8", ".css": "text/css",
};

/** Starts the server on a free port. folder: the web folder. Returns {url(caseSetup), close()}. */
export async function startServer(folder) {
  const cases = new Map();
  let next = 1;
  const server = createServer((request, response) => {
    answer(folder, cases, request, response).catch(() => {
      if (!response.headersSent) response.writeHead(500);
      response.end();
    });
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    origin,
    /** The address of index.html for one case. setup: {script: JS put first into the page
     *  (index.html is then not the built one), files: {"data/sounds/x.ogg": Buffer}, ranges:
     *  false to answer as a plain server, log: [] to receive "METHOD path range status" lines,
     *  down: set true later to cut the case off (each request's connection is dropped unanswered
     *  and logged as "METHOD path - cut")}. The setup object is the one the server reads. */
    page(setup = {}) {
      const id = String(next++);
      setup.ranges ??= true;
      setup.files ??= {};
      cases.set(id, setup);
      return `${origin}/c/${id}/index.html`;
    },
    close() {
      server.closeAllConnections();
      return new Promise((resolve) => server.close(resolve));
    },
  };
}

async function answer(folder, cases, request, response) {
  const url = new URL(request.url, "http://x");
  const match = /^\/c\/([0-9]+)\/(.*)$/.exec(decodeURIComponent(url.pathname));
  const setup = match && cases.get(match[1]);
  if (!setup) return refuse(response, 404);
  if (setup.down) {
    setup.log?.push(`${request.method} /${match[2]} - cut`);
    return request.socket.destroy();
  }
  let name = match[2] || "index.html";
  name = normalize(name).replace(/^(\.\.(\/|$))+/, "");
  let body = setup.files[name];
  if (body === undefined) {
    const path = join(folder, name);
    const info = await stat(path).catch(() => null);
    if (!info || !info.isFile()) return refuse(response, 404, setup, request);
    if (name === "index.html" && setup.script) {
      body = withScript(await readFile(path, "utf8"), setup.script);
    } else if (!setup.ranges || !request.headers.range) {
      setup.log?.push(`${request.method} /${name} - 200`);
      response.writeHead(200, headers(name, info.size, setup));
      if (request.method === "HEAD") return response.end();
      return createReadStream(path).pipe(response);
    } else {
      body = await readFile(path);
    }
  }
  body = Buffer.isBuffer(body) ? body : Buffer.from(body);
  const range = setup.ranges && parseRange(request.headers.range, body.length);
  if (range === "unsatisfiable") {
    response.writeHead(416, { "Content-Range": `bytes */${body.length}` });
    setup.log?.push(`${request.method} /${name} ${request.headers.range} 416`);
    return response.end();
  }
  const [first, last] = range || [0, body.length - 1];
  const head = headers(name, last - first + 1, setup);
  if (range) head["Content-Range"] = `bytes ${first}-${last}/${body.length}`;
  setup.log?.push(`${request.method} /${name} ${request.headers.range || "-"} ${range ? 206 : 200}`);
  response.writeHead(range ? 206 : 200, head);
  response.end(request.method === "HEAD" ? undefined : body.subarray(first, last + 1));
}

function refuse(response, status, setup, request) {
  if (setup && request) setup.log?.push(`${request.method} ${request.url} - ${status}`);
  response.writeHead(status, { "Content-Type": "text/plain" });
  response.end(String(status));
}

function headers(name, length, setup) {
  const head = { "Content-Type": TYPES[extname(name).toLowerCase()] || "application/octet-stream",
                 "Content-Length": String(length), "Cache-Control": "no-cache" };
  if (setup.ranges) head["Accept-Ranges"] = "bytes";
  return head;
}

/** [first, last] of a single "bytes=" range, null for the whole body, or "unsatisfiable". */
function parseRange(header, size) {
  const m = header && /^bytes=(\d*)-(\d*)$/.exec(header.trim());
  if (!m || (m[1] === "" && m[2] === "")) return null;
  if (m[1] === "") {
    const count = Number(m[2]);
    return count === 0 ? "unsatisfiable" : [Math.max(0, size - count), size - 1];
  }
  const first = Number(m[1]);
  if (first >= size) return "unsatisfiable";
  return [first, m[2] === "" ? size - 1 : Math.min(Number(m[2]), size - 1)];
}

/** index.html with script run before any of the page's own: first thing in <head>. */
export function withScript(html, script) {
  const tag = `<script>${script.replace(/<\/script/gi, "<\\/script")}</script>`;
  return html.replace(/<head[^>]*>/i, (head) => `${head}\n${tag}`);
}

/** Runs a server program that prints its address (the first "http://..." in its output) and
 *  returns {origin, close()}. command: [program, ...arguments]. */
export async function startProgram(command, options = {}) {
  const child = spawn(command[0], command.slice(1), { stdio: ["ignore", "pipe", "pipe"], ...options });
  const lines = createInterface({ input: child.stdout });
  const errors = [];
  child.stderr.on("data", (d) => errors.push(String(d)));
  const origin = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`${command.join(" ")} printed no address`)), 10000);
    child.on("exit", (code) => reject(new Error(`${command.join(" ")} ended (${code}): ${errors.join("")}`)));
    const look = (text) => {
      const m = /http:\/\/([0-9.]+|\[[^\]]+\]):([0-9]+)/.exec(text) ||
                /Serving HTTP on ([0-9.]+) port ([0-9]+)/.exec(text);
      if (m) { clearTimeout(timer); resolve(`http://${m[1] === "0.0.0.0" ? "127.0.0.1" : m[1]}:${m[2]}`); }
    };
    lines.on("line", look);
    child.stderr.on("data", (d) => look(String(d)));
  });
  return {
    origin,
    close() {
      return new Promise((resolve) => {
        if (child.exitCode !== null) return resolve();
        child.on("exit", resolve);
        child.kill("SIGTERM");
      });
    },
  };
}
