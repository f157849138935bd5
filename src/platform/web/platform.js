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
  // pressed.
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
      document.body.appendChild(box);
      var close = function() {
        if (box.open) box.close();
      };
      box.querySelector("button").addEventListener("click", close);
      window.addEventListener("keydown", function(e) {
        if (!box.open) return;
        if (e.key == "Enter" || e.key == " " || e.key == "Escape") {
          e.preventDefault();
          e.stopPropagation();
          if (!e.repeat) close();
        }
      }, true);
      box.addEventListener("cancel", function(e) {
        e.preventDefault();
        close();
      });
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
    box.showModal();
    state.open = true;
    box.querySelector("button").focus();
    state.shown += 1;
  },

  // Writes the layout the placement needs into out, in CSS pixels: the page's visible area
  // (x, y, width, height), the canvas's rectangle, its CSS pixels per canvas pixel (x1000), and
  // the open box's width and height.
  web_box_measure: function(out) {
    var box = document.getElementById("nurubero-box");
    var canvas = Module.canvas.getBoundingClientRect();
    var values = [
      0, 0, document.documentElement.clientWidth, document.documentElement.clientHeight,
      Math.round(canvas.left), Math.round(canvas.top), Math.round(canvas.width),
      Math.round(canvas.height), Math.round(1000 * canvas.width / Module.canvas.width),
      box.offsetWidth, box.offsetHeight
    ];
    for (var i = 0; i < values.length; ++i) HEAP32[(out >> 2) + i] = values[i];
  },

  // Puts the box's top-left corner at (x, y) and notes on it the speaker's area it keeps in view
  // (CSS pixels, "x,y,width,height"; empty for none), which the page's tests check it against.
  web_box_move: function(x, y, sx, sy, sw, sh) {
    var box = document.getElementById("nurubero-box");
    box.style.left = x + "px";
    box.style.top = y + "px";
    box.dataset.speaker = sw > 0 && sh > 0 ? [sx, sy, sw, sh].join(",") : "";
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

  // Asks the page to show the game over the whole screen (on) or as before; 0 when the browser
  // has no fullscreen mode for the page.
  web_request_fullscreen: function(on) {
    if (!document.fullscreenEnabled) return 0;
    var stage = Module.fullscreenElement || Module.canvas;
    if (on) {
      if (!document.fullscreenElement) stage.requestFullscreen().catch(function() {});
    } else if (document.fullscreenElement) {
      document.exitFullscreen().catch(function() {});
    }
    return 1;
  },

  // The game has ended with status: the page says so (Module.onGameEnd, when the page has one).
  web_game_ended: function(status) {
    if (Module.onGameEnd) Module.onGameEnd(status);
  }
});
