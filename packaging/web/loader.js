// Loads the game's program into the page: the ordinary nurubero.js over http(s), the
// self-contained nurubero-file.js from file://, and says in #load-error what to do when it cannot.
//
// Runs after the page's own script has made window.Module. Over http(s) nurubero.js is loaded
// (it takes nurubero.wasm, compiled while it streams, and nurubero.data, whose downloads the
// page's head has started), and once the program runs the service worker sw.js is registered to
// keep the build for offline play. From file:// browsers refuse those fetches, so only
// nurubero-file.js is loaded: the same program with the wasm and the data inside the script.
// Module.onAbort and an error of the script, or of the program before it has started, show
// #load-error in the player's first language (Japanese or English); no WebAssembly shows it at
// once.
(function() {
  "use strict";
  // file://, and the like (a phone's content://): places the browser will not fetch the wasm from.
  var fromFile = !/^https?:$/.test(location.protocol);
  var japanese = /^ja\b/i.test((navigator.languages && navigator.languages[0]) ||
                               navigator.language || "");
  var words = japanese ? {
    title: "ゲームを読み込めませんでした。",
    wasm: "このブラウザーでは WebAssembly が使えないため、ゲームを動かせません。" +
          "WebAssembly を有効にするか、新しい版の別のブラウザーで開いてください。",
    file: "このフォルダーから nurubero-file.js を読み込めませんでした。" +
          "zip をすべて一つのフォルダーに展開してから index.html を開き直すか、別のブラウザーで開いてください。",
    net: "ゲームのファイルが届きませんでした。接続を確かめてから、ページを再読み込みしてください。",
    stopped: "ゲームが読み込みの途中で止まりました。",
    stoppedFile: "別のブラウザーで開くか、フォルダーをウェブサーバーから配信して (例: python3 -m http.server) そのアドレスを開いてください。",
    stoppedNet: "ページを再読み込みしてください。直らないときは別のブラウザーで開いてください。",
    detail: "詳細: "
  } : {
    title: "The game could not be loaded.",
    wasm: "This browser cannot run the game: WebAssembly is missing or turned off. " +
          "Turn WebAssembly on, or open the page in a current version of another browser.",
    file: "nurubero-file.js could not be read from this folder. Unpack the whole zip into one " +
          "folder and open index.html again, or open it in another browser.",
    net: "The game's files did not arrive. Check the connection, then reload the page.",
    stopped: "The game stopped while it was loading.",
    stoppedFile: "Open it in another browser, or serve the folder from a web server " +
                 "(for example python3 -m http.server) and open its address.",
    stoppedNet: "Reload the page; if that does not help, open it in another browser.",
    detail: "Details: "
  };

  var Module = window.Module = window.Module || {};

  // Once the program's main has been called (Module.calledRun), errors are the game's own.
  function fail(what, detail) {
    if (Module.calledRun || Module.loadError) return;
    Module.loadError = what;
    var box = document.getElementById("load-error");
    if (!box) return;
    var lines = [words.title];
    if (what === "stopped") {
      lines.push(words.stopped, fromFile ? words.stoppedFile : words.stoppedNet);
    } else {
      lines.push(words[what]);
    }
    if (detail) lines.push(words.detail + detail);
    box.textContent = "";
    lines.forEach(function(line, index) {
      var paragraph = document.createElement(index === 0 ? "strong" : "p");
      paragraph.textContent = line;
      box.appendChild(paragraph);
    });
    box.lang = japanese ? "ja" : "en";
    box.hidden = false;
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    fail("wasm");
    return;
  }

  var pageAbort = Module.onAbort;
  Module.onAbort = function(what) {
    fail("stopped", what === undefined ? "" : String(what));
    if (pageAbort) pageAbort(what);
  };
  var program = fromFile ? "nurubero-file.js" : "nurubero.js";
  // The data package's fetch throws from its request's handler, outside the program's promise
  // chain: it reaches the window as an error of the program's script.
  window.addEventListener("error", function(event) {
    if (event.filename && event.filename.indexOf(program) >= 0) {
      fail("stopped", event.message);
    }
  });

  // Only once the program runs is the service worker registered, so that keeping the files never
  // competes with the first load.
  var workers = !fromFile && "serviceWorker" in navigator && window.isSecureContext
      ? navigator.serviceWorker : null;
  Module.postRun = Module.postRun || [];
  Module.postRun.push(keep);

  var script = document.createElement("script");
  script.src = program;
  script.onerror = function() { fail(fromFile ? "file" : "net"); };
  document.body.appendChild(script);

  function keep() {
    if (!workers) return;
    workers.register("sw.js").then(function(registration) {
      Module.serviceWorker = registration;
      return workers.ready;
    }).then(function(registration) {
      keepMusic(registration, 10);
    }, function(error) {
      console.warn("The game's files are not kept for offline play: " + error);
    });
  }

  // The music this page chose (its encoding) was fetched before the worker ran: the worker is
  // asked to keep it too, so that it plays offline after this one visit. The page's resource
  // timings tell what it fetched from data/sounds/ (the element itself may play a blob: copy);
  // asked again each second while the game has not fetched its music yet.
  function keepMusic(registration, tries) {
    var music = /\/data\/sounds\/[^/?#]+\.(ogg|mp3|m4a)([?#]|$)/;
    var sources = [];
    if (performance.getEntriesByType) {
      performance.getEntriesByType("resource").forEach(function(entry) {
        if (music.test(entry.name) && sources.indexOf(entry.name) < 0) sources.push(entry.name);
      });
    }
    var element = Module.webMixer && Module.webMixer.music;
    var current = element && (element.currentSrc || element.src);
    if (current && music.test(current) && sources.indexOf(current) < 0) sources.push(current);
    if (sources.length && registration.active) {
      sources.forEach(function(source) { registration.active.postMessage({keep: source}); });
    } else if (tries > 1) {
      setTimeout(function() { keepMusic(registration, tries - 1); }, 1000);
    }
  }
})();
