// The page's side of SDL 1.2's web video driver and clock (packaging/web/sdl): key listeners, the
// queue of key events SDL takes when it pumps, the canvas, and the pause count. A JavaScript
// library for emscripten (--js-library); the C side calls these functions by name.
//
// State lives in Module.sdlWeb, which the page's tests read: pauses (the game's frames so far),
// shown (canvas updates), firstShownAt (ms since navigation), pressed (every key symbol pressed
// for SDL, in order).
mergeInto(LibraryManager.library, {
  // Installs the page's listeners once; later calls find them there.
  web_listen: function() {
    var web = Module.sdlWeb = Module.sdlWeb || {};
    if (web.listening) return;
    web.listening = true;
    // Three numbers an event: the kind (1 key down, 2 key up, 3 focus lost, 4 focus gained),
    // the SDL key symbol and the Unicode character (0 for none).
    web.queue = [];
    web.pressed = [];
    var byCode = {
      ArrowUp: 273, ArrowDown: 274, ArrowRight: 275, ArrowLeft: 276,
      Insert: 277, Home: 278, End: 279, PageUp: 280, PageDown: 281,
      Backspace: 8, Tab: 9, Enter: 13, Escape: 27, Space: 32, Delete: 127, Pause: 19,
      NumLock: 300, CapsLock: 301, ScrollLock: 302,
      ShiftRight: 303, ShiftLeft: 304, ControlRight: 305, ControlLeft: 306,
      AltRight: 307, AltLeft: 308, MetaLeft: 311, MetaRight: 312,
      PrintScreen: 316, ContextMenu: 319,
      NumpadDecimal: 266, NumpadDivide: 267, NumpadMultiply: 268, NumpadSubtract: 269,
      NumpadAdd: 270, NumpadEnter: 271, NumpadEqual: 272
    };
    // The key symbol of a key event: by the key's place for keys without a character, the
    // keypad and the letter and digit keys (as X11 reads the unshifted key), otherwise by the
    // character; 0 for a key SDL 1.2 has no symbol for.
    web.symbol = function(e) {
      var code = e.code || "";
      if (code in byCode) return byCode[code];
      var m;
      if ((m = /^F([0-9]+)$/.exec(code)) && m[1] >= 1 && m[1] <= 15) return 281 + Number(m[1]);
      if ((m = /^Numpad([0-9])$/.exec(code))) return 256 + Number(m[1]);
      if ((m = /^Key([A-Z])$/.exec(code))) return m[1].toLowerCase().charCodeAt(0);
      if ((m = /^Digit([0-9])$/.exec(code))) return m[1].charCodeAt(0);
      if (e.key && e.key.length == 1) {
        var c = e.key.toLowerCase().charCodeAt(0);
        if (c < 256) return c;
      }
      return 0;
    };
    // Keys left to the browser: its own reload, fullscreen and tools, and shortcuts with Ctrl
    // or the system key.
    var browsers = function(e) {
      return e.ctrlKey || e.metaKey || e.code == "F5" || e.code == "F11" || e.code == "F12";
    };
    var unicode = function(e) {
      return e.key && e.key.length == 1 ? e.key.charCodeAt(0) : 0;
    };
    // A press while a box is open is the box's (Module.webBox, kept by the box's own script).
    var boxOpen = function() {
      return !!(Module.webBox && Module.webBox.open);
    };
    window.addEventListener("keydown", function(e) {
      if (boxOpen()) return;
      if (browsers(e)) return;
      e.preventDefault();
      if (e.repeat) return;
      var sym = web.symbol(e);
      if (sym) {
        web.queue.push(1, sym, unicode(e));
        web.pressed.push(sym);
      }
    });
    window.addEventListener("keyup", function(e) {
      var sym = web.symbol(e);
      if (!browsers(e)) e.preventDefault();
      if (sym) web.queue.push(2, sym, 0);
    });
    window.addEventListener("blur", function() { web.queue.push(3, 0, 0); });
    window.addEventListener("focus", function() { web.queue.push(4, 0, 0); });
  },

  // Moves up to max queued events into out (three ints each); returns how many.
  web_take_events: function(out, max) {
    var queue = Module.sdlWeb.queue;
    var count = Math.min(max, queue.length / 3);
    for (var i = 0; i < count * 3; ++i) HEAP32[(out >> 2) + i] = queue[i];
    queue.splice(0, count * 3);
    return count;
  },

  web_set_canvas_size: function(width, height) {
    var canvas = Module.canvas;
    canvas.width = width;
    canvas.height = height;
    Module.sdlWeb.context = canvas.getContext("2d", {alpha: false});
    if (Module.onVideoMode) Module.onVideoMode(width, height);
  },

  // Copies a rectangle of the screen (pixels 0x00RRGGBB, pitch bytes a row) to the canvas.
  web_show: function(pixels, pitch, x, y, w, h) {
    var web = Module.sdlWeb;
    var context = web.context;
    if (!context || w <= 0 || h <= 0) return;
    var image = context.createImageData(w, h);
    var to = image.data;
    var t = 0;
    for (var row = 0; row < h; ++row) {
      var from = pixels + (y + row) * pitch + x * 4;
      for (var col = 0; col < w; ++col, from += 4, t += 4) {
        to[t] = HEAPU8[from + 2];
        to[t + 1] = HEAPU8[from + 1];
        to[t + 2] = HEAPU8[from];
        to[t + 3] = 255;
      }
    }
    context.putImageData(image, x, y);
    if (!web.shown) web.firstShownAt = performance.now();
    web.shown = (web.shown || 0) + 1;
  },

  // Counts the program's pauses: the game pauses once a frame, so this counts its frames.
  web_count_pause: function() {
    var web = Module.sdlWeb = Module.sdlWeb || {};
    web.pauses = (web.pauses || 0) + 1;
  }
});
