// The web platform's JavaScript: the page's message box, title, fullscreen, Shift_JIS decoding
// and the game's end, called by name from the C++ beside it (message_box.cpp, window.cpp,
// text.cpp, page.cpp). A JavaScript library for emscripten (--js-library).
//
// The box keeps its state in Module.webBox: open (true from showing to closing; the SDL driver
// holds key presses back while it is), shown (boxes opened so far: the page's tests read it).
mergeInto(LibraryManager.library, {
  // Opens the page's box (one <dialog>, made on first use) with the caption and text, decoded
  // from Shift_JIS, and the warning sign when warning is non-zero. Return, Space, Escape and the
  // OK button close it; the key that closes it goes no further, so the game never sees it
  // pressed. Alt+Return switches the page's fullscreen and leaves the box open. The box is not
  // modal: it lives in the element the page shows over the whole screen (so it stays in sight
  // there) and leaves the page's buttons working. Module.onBoxOpen(), when the page has it, is
  // called once the box is shown.
  web_box_open: function(text, textLength, caption, captionLength, warning) {
    var decoder = new TextDecoder("shift_jis");
    var state = Module.webBox = Module.webBox || {open: false, closed: false, wake: null, shown: 0};
    var box = document.getElementById("nurubero-box");
    if (!box) {
      box = document.createElement("dialog");
      box.id = "nurubero-box";
      box.innerHTML = '<div class="box-caption"></div>' +
          '<div class="box-body"><span class="box-sign">!</span>' +
          '<p class="box-text"></p></div>' +
          '<div class="box-buttons"><button type="button">OK</button></div>';
      (Module.fullscreenElement || document.body).appendChild(box);
      var close = function() {
        if (box.open) box.close();
      };
      box.querySelector("button").addEventListener("click", close);
      window.addEventListener("keydown", function(e) {
        if (!box.open) return;
        if (e.key == "Enter" && e.altKey) {
          e.preventDefault();
          e.stopPropagation();
          if (!e.repeat && Module.toggleFullscreen) Module.toggleFullscreen();
        } else if (e.key == "Enter" || e.key == " " || e.key == "Escape") {
          e.preventDefault();
          e.stopPropagation();
          if (!e.repeat) close();
        } else if (e.key == "Tab") {
          e.preventDefault();  // the focus stays on OK
        }
      }, true);
      box.addEventListener("close", function() {
        state.open = false;
        state.closed = true;
        if (state.wake) state.wake();
      });
    }
    state.closed = false;
    state.wake = null;
    box.querySelector(".box-caption").textContent =
        decoder.decode(HEAPU8.subarray(caption, caption + captionLength));
    box.querySelector(".box-text").textContent =
        decoder.decode(HEAPU8.subarray(text, text + textLength));
    box.querySelector(".box-sign").style.display = warning ? "" : "none";
    box.style.left = "0px";
    box.style.top = "0px";
    box.show();
    state.open = true;
    box.querySelector("button").focus();
    state.shown += 1;
    if (Module.onBoxOpen) Module.onBoxOpen();
  },

  // Writes the layout the placement needs into out, in device pixels (CSS pixels times
  // devicePixelRatio, where the page shows the canvas at a whole scale): the page's visible area
  // (x, y, width, height), the canvas's rectangle, its device pixels per canvas pixel (x1000),
  // and the open box's width and height.
  web_box_measure: function(out) {
    var box = document.getElementById("nurubero-box");
    var canvas = Module.canvas.getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    var values = [
      0, 0, document.documentElement.clientWidth * ratio,
      document.documentElement.clientHeight * ratio, canvas.left * ratio, canvas.top * ratio,
      canvas.width * ratio, canvas.height * ratio,
      1000 * canvas.width * ratio / Module.canvas.width, box.offsetWidth * ratio,
      box.offsetHeight * ratio
    ];
    for (var i = 0; i < values.length; ++i) HEAP32[(out >> 2) + i] = Math.round(values[i]);
  },

  // Puts the box's top-left corner at (x, y) and notes on it the speaker's area it keeps in view
  // ("x,y,width,height"; empty for none), which the page's tests check it against: given in
  // device pixels, set and noted in CSS pixels.
  web_box_move: function(x, y, sx, sy, sw, sh) {
    var box = document.getElementById("nurubero-box");
    var ratio = window.devicePixelRatio || 1;
    var css = function(v) { return Math.round(100 * v / ratio) / 100; };
    box.style.left = css(x) + "px";
    box.style.top = css(y) + "px";
    box.dataset.speaker = sw > 0 && sh > 0 ? [sx, sy, sw, sh].map(css).join(",") : "";
  },

  // Waits until the box is closed (returns 1) or ms milliseconds have passed (returns 0).
  web_box_wait__deps: ["$Asyncify"],
  web_box_wait: function(ms) {
    return Asyncify.handleAsync(async function() {
      var state = Module.webBox;
      if (state.closed) return 1;
      await new Promise(function(resolve) {
        var timer = setTimeout(resolve, ms);
        state.wake = function() {
          clearTimeout(timer);
          resolve();
        };
      });
      state.wake = null;
      return state.closed ? 1 : 0;
    });
  },

  web_box_close: function() {
    var box = document.getElementById("nurubero-box");
    if (box && box.open) box.close();
  },

  // The UTF-8 text of length bytes of Shift_JIS at sjis, in memory from malloc; U+FFFD for each
  // sequence that is not Shift_JIS.
  web_sjis_to_utf8__deps: ["malloc"],
  web_sjis_to_utf8: function(sjis, length) {
    var text = new TextDecoder("shift_jis").decode(HEAPU8.subarray(sjis, sjis + length));
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  },

  web_set_title: function(utf8) {
    document.title = UTF8ToString(utf8);
  },

  // The game asks to switch fullscreen: the page switches (Module.toggleFullscreen) by its own
  // state, which the player may have changed without the game (the browser's Esc, Alt+Return
  // during a box), so on is only the game's guess. 0 when the page has no fullscreen mode.
  web_request_fullscreen: function(on) {
    if (!Module.toggleFullscreen || !Module.toggleFullscreen()) return 0;
    return 1;
  },

  // The game has ended with status: the page says so (Module.onGameEnd, when the page has one).
  web_game_ended: function(status) {
    if (Module.onGameEnd) Module.onGameEnd(status);
  }
});
