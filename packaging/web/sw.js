// Keeps one build of the game in the browser so that it plays offline after one visit.
//
// scripts/build-web writes the build's identifier (version and a hash of the files' contents)
// and its files (path relative to this script: SHA-256 in hex) in place of the two markers
// below. Install fetches every listed file anew, checks each against its hash and keeps them in
// the cache "nurubero-<build>"; one that differs (the server already holds another build) fails
// the install, so a cache never mixes two builds. Activate deletes the other builds' caches.
// Fetch answers the listed files (GET or HEAD) from this cache first ("./" is index.html); music
// (data/sounds/) is kept only once the page asks for it, so only the encoding it chose is kept,
// and a Range request is answered 206 from the kept copy. Everything else goes to the network.
// A newer build's worker waits until no page of the older build is open (the browser's own rule:
// no skipWaiting), so a page never runs with files of two builds. The message {keep: URL} asks
// for the music the page chose before this worker ran.
"use strict";

var BUILD = "@BUILD@";
var FILES = "@FILES@";
var CACHE = "nurubero-" + BUILD;
var PREFIX = "nurubero-";
var MUSIC = /^data\/sounds\/[^/]+\.(ogg|mp3|m4a)$/;

function hex(buffer) {
  return Array.prototype.map.call(new Uint8Array(buffer), function(b) {
    return (b < 16 ? "0" : "") + b.toString(16);
  }).join("");
}

self.addEventListener("install", function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    return Promise.all(Object.keys(FILES).map(function(path) {
      return fetch(path, {cache: "no-cache"}).then(function(response) {
        if (!response.ok) throw new Error(path + ": " + response.status);
        return response.clone().arrayBuffer().then(function(body) {
          return crypto.subtle.digest("SHA-256", body);
        }).then(function(digest) {
          if (hex(digest) !== FILES[path]) throw new Error(path + " is not of build " + BUILD);
          return cache.put(path, response);
        });
      });
    }));
  }).catch(function(error) {
    return caches.delete(CACHE).then(function() { throw error; });
  }));
});

// A music file from the cache, or fetched whole (once, however many ranges a media element asks
// for meanwhile) and kept. Also for the music a page chose before this worker ran: {keep: URL}.
var fetching = {};
function keepMusic(path) {
  return caches.open(CACHE).then(function(cache) {
    return cache.match(path).then(function(kept) {
      if (kept) return kept;
      if (!fetching[path]) {
        fetching[path] = fetch(path).then(function(response) {
          if (!response.ok || response.status !== 200) return response;
          return cache.put(path, response);
        }).then(function() {
          delete fetching[path];
        }, function(error) {
          delete fetching[path];
          throw error;
        });
      }
      return fetching[path].then(function() { return cache.match(path); }).then(function(kept) {
        return kept || fetch(path);
      });
    });
  });
}

self.addEventListener("message", function(event) {
  if (event.data && typeof event.data.keep === "string") {
    var path = pathOf({url: event.data.keep});
    if (path !== null && MUSIC.test(path)) event.waitUntil(keepMusic(path));
  }
});

self.addEventListener("activate", function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf(PREFIX) === 0 && name !== CACHE;
    }).map(function(name) { return caches.delete(name); }));
  }).then(function() { return self.clients.claim(); }));
});

// The path of a request below this script's folder ("" for the folder itself), or null.
function pathOf(request) {
  var scope = new URL("./", self.location.href).href;
  var url = new URL(request.url);
  url.hash = "";
  if (url.href.indexOf(scope) !== 0) return null;
  var path = url.href.slice(scope.length);
  var query = path.indexOf("?");
  if (query >= 0) path = path.slice(0, query);
  return decodeURIComponent(path);
}

// The answer to a "Range: bytes=..." request from a whole kept response: 206 with the bytes
// asked for, 416 when they start past the end; the whole response for a form not understood.
function ranged(request, response) {
  var range = /^bytes=(\d*)-(\d*)$/.exec((request.headers.get("Range") || "").trim());
  if (!range || (range[1] === "" && range[2] === "") ||
      (range[1] !== "" && range[2] !== "" && Number(range[2]) < Number(range[1]))) {
    return Promise.resolve(response);  // not a range this answers: the whole file, as servers do
  }
  return response.arrayBuffer().then(function(body) {
    var size = body.byteLength;
    var first, last;
    if (range[1] === "") {
      first = Math.max(0, size - Number(range[2]));
      last = size - 1;
      if (Number(range[2]) === 0) first = size;
    } else {
      first = Number(range[1]);
      last = range[2] === "" ? size - 1 : Math.min(Number(range[2]), size - 1);
    }
    var headers = new Headers(response.headers);
    if (first >= size) {
      headers.set("Content-Range", "bytes */" + size);
      headers.set("Content-Length", "0");
      return new Response(null, {status: 416, statusText: "Range Not Satisfiable",
                                 headers: headers});
    }
    headers.set("Content-Range", "bytes " + first + "-" + last + "/" + size);
    headers.set("Content-Length", String(last - first + 1));
    headers.set("Accept-Ranges", "bytes");
    return new Response(body.slice(first, last + 1), {status: 206, statusText: "Partial Content",
                                                     headers: headers});
  });
}

// A HEAD request's answer from a kept response: its status and headers.
function headOf(response) {
  return new Response(null, {status: response.status, statusText: response.statusText,
                             headers: response.headers});
}

self.addEventListener("fetch", function(event) {
  var request = event.request;
  if (request.method !== "GET" && request.method !== "HEAD") return;
  var path = pathOf(request);
  if (path === null) return;
  if (path === "") path = "index.html";
  if (request.method === "HEAD") {
    if (!FILES.hasOwnProperty(path) && !MUSIC.test(path)) return;
    event.respondWith(caches.open(CACHE).then(function(cache) {
      return cache.match(path);
    }).then(function(kept) {
      return kept ? headOf(kept) : fetch(request);
    }));
  } else if (FILES.hasOwnProperty(path)) {
    event.respondWith(caches.open(CACHE).then(function(cache) {
      return cache.match(path);
    }).then(function(kept) {
      return kept || fetch(request);
    }));
  } else if (MUSIC.test(path)) {
    // The whole file, once: kept for the next plays, the range asked for answered from it.
    event.respondWith(keepMusic(path).then(function(response) {
      return response.status === 200 ? ranged(request, response) : response;
    }).catch(function() {
      return fetch(request);
    }));
  }
});
