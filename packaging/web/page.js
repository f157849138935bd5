// The page's own script, run before the program: its words, the canvas at a whole number of
// device pixels per picture pixel, fullscreen, sound from the player's first gesture, touch and
// the pad as arrow keys, the game's end. It makes window.Module for the program.
//
// What it keeps for the page's tests: document.body.dataset.fullscreen ("1" while the stage is
// shown over the whole screen, else "0"), body classes "ended" (the game has ended), "pad" (the
// pad is shown) and "touch" (the player has touched the screen or has a coarse pointer).
"use strict";
(function() {
  var japanese = /^ja\b/i.test((navigator.languages && navigator.languages[0]) ||
                               navigator.language || "");
  var words = japanese ? {
    keys: {
      note: "キーを押すかクリックすると音が出ます。矢印キーで歩きます。",
      sound: "音が出ています。矢印キーで歩きます。",
      walk: "矢印キーで歩きます。",
      fullscreen: "全画面 (Alt+Enter)"
    },
    touch: {
      note: "画面をタップすると音が出ます。進みたい方を長押しすると歩きます。",
      sound: "音が出ています。進みたい方を長押しすると歩きます。",
      walk: "進みたい方を長押しすると歩きます。",
      fullscreen: "全画面"
    },
    ended: "ゲームが終わりました。", again: "もう一度遊ぶ"
  } : {
    keys: {
      note: "Sound starts with your first key press or click. The arrow keys walk.",
      sound: "Sound is on. The arrow keys walk.",
      walk: "The arrow keys walk.",
      fullscreen: "Fullscreen (Alt+Enter)"
    },
    touch: {
      note: "Sound starts with your first tap. Touch and hold where you want to walk.",
      sound: "Sound is on. Touch and hold where you want to walk.",
      walk: "Touch and hold where you want to walk.",
      fullscreen: "Fullscreen"
    },
    ended: "The game has ended.", again: "Play again"
  };
  var body = document.body;
  var canvas = document.getElementById("canvas");
  var stage = document.getElementById("stage");
  var pad = document.getElementById("pad");
  var note = document.getElementById("note");
  var fullscreenButton = document.getElementById("fullscreen");
  var coarse = window.matchMedia && matchMedia("(pointer: coarse)").matches;

  // The words for keys or for touch, by the pointer and by the player's first touch.
  function say() {
    var mode = body.classList.contains("touch") ? words.touch : words.keys;
    var on = !!(window.Module && Module.webMixer && Module.webMixer.soundOn());
    // After the game's end the music has stopped for good.
    var text = on ? mode.sound : body.classList.contains("ended") ? mode.walk : mode.note;
    if (note.textContent != text) note.textContent = text;
    if (fullscreenButton.textContent != mode.fullscreen) {
      fullscreenButton.textContent = mode.fullscreen;
    }
  }
  if (coarse) body.classList.add("touch");
  document.getElementById("ended-text").textContent = words.ended;
  document.getElementById("again").textContent = words.again;
  say();

  // --- The picture's size ------------------------------------------------------------------
  // The largest whole number n of device pixels per canvas pixel that fits the stage (at least
  // 1), always rounded down: the canvas shows at n / devicePixelRatio CSS pixels per canvas
  // pixel, its corner on a whole device pixel, so each picture pixel is an n x n square of
  // device pixels. The canvas keeps its own size in CSS pixels and is scaled and moved by a
  // transform: engines keep CSS lengths in steps of 1/64 px and snap the painted edges of a box
  // of fractional size on their own, a pixel off here and there, while a transform's matrix is
  // painted as it is. The pad goes below the picture where the stage has the room.
  var padGap = 12;
  function fit() {
    var ratio = window.devicePixelRatio || 1;
    var room = stage.getBoundingClientRect();
    var scale = Math.max(1, Math.floor(Math.min(room.width * ratio / canvas.width,
                                                room.height * ratio / canvas.height) + 1e-7));
    var width = canvas.width * scale / ratio;
    var height = canvas.height * scale / ratio;
    body.classList.add("pad");
    var padSize = pad.getBoundingClientRect();
    var withPad = room.height - height >= padSize.height + 2 * padGap &&
        room.width >= padSize.width;
    body.classList.toggle("pad", withPad);
    var top = (room.height - height - (withPad ? padSize.height + padGap : 0)) / 2;
    var left = (room.width - width) / 2;
    // On whole device pixels of the viewport, which the canvas is placed in (position: fixed):
    // the stage's own corner may lie between device pixels.
    var x = Math.round((room.left + left) * ratio) / ratio;
    var y = Math.round((room.top + top) * ratio) / ratio;
    canvas.style.width = canvas.width + "px";
    canvas.style.height = canvas.height + "px";
    canvas.style.transform = "translate(" + x + "px, " + y + "px) scale(" + scale / ratio + ")";
    if (withPad) {
      pad.style.left = (room.width - padSize.width) / 2 + "px";
      pad.style.top = top + height + padGap + "px";
    }
  }
  window.addEventListener("resize", fit);
  window.addEventListener("orientationchange", fit);
  if (window.ResizeObserver) new ResizeObserver(fit).observe(stage);
  // A new devicePixelRatio (zoom, another screen) changes the fit without a resize.
  function watchRatio() {
    if (!window.matchMedia) return;
    var query = matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
    var changed = function() {
      if (query.removeEventListener) query.removeEventListener("change", changed);
      else query.removeListener(changed);
      fit();
      watchRatio();
    };
    if (query.addEventListener) query.addEventListener("change", changed);
    else query.addListener(changed);
  }
  watchRatio();

  // --- Fullscreen ---------------------------------------------------------------------------
  // The page's state is the truth: the game only asks to switch (Module.toggleFullscreen), and
  // the player may leave by the browser's own means at any time.
  function fullscreenElement() {
    return document.fullscreenElement || document.webkitFullscreenElement || null;
  }
  function fullscreenEnabled() {
    return !!(document.fullscreenEnabled || document.webkitFullscreenEnabled);
  }
  function ignore(promise) {
    if (promise && promise.catch) promise.catch(function() {});
  }
  // Switches fullscreen; false when the page has none.
  function toggleFullscreen() {
    if (!fullscreenEnabled()) return false;
    if (fullscreenElement()) {
      ignore(document.exitFullscreen ? document.exitFullscreen() : document.webkitExitFullscreen());
    } else {
      ignore(stage.requestFullscreen ? stage.requestFullscreen() : stage.webkitRequestFullscreen());
    }
    return true;
  }
  function fullscreenChanged() {
    body.dataset.fullscreen = fullscreenElement() ? "1" : "0";
    fit();
  }
  document.addEventListener("fullscreenchange", fullscreenChanged);
  document.addEventListener("webkitfullscreenchange", fullscreenChanged);
  body.dataset.fullscreen = "0";
  fullscreenButton.hidden = !fullscreenEnabled();
  fullscreenButton.addEventListener("click", function(e) {
    e.currentTarget.blur();
    toggleFullscreen();
  });
  document.getElementById("again").addEventListener("click", function() {
    location.reload();  // a new start: a new garden
  });

  // --- Sound --------------------------------------------------------------------------------
  // Browsers let a page make sound only after a gesture of the player's: a click, a lifted
  // touch or pen, a key other than a modifier or Escape. Each gesture tries again until the
  // music plays and Web Audio runs.
  var noGesture = {
    Shift: 1, Control: 1, Alt: 1, AltGraph: 1, Meta: 1, OS: 1, Super: 1, Hyper: 1, Fn: 1,
    FnLock: 1, Symbol: 1, SymbolLock: 1, CapsLock: 1, NumLock: 1, ScrollLock: 1, Escape: 1,
    Dead: 1, Unidentified: 1
  };
  function gesture(e) {
    if (e.type == "keydown" && noGesture[e.key]) return;
    Module.soundAllowed = true;
    if (Module.webMixer && !Module.webMixer.soundOn()) Module.webMixer.unlock();
  }
  ["click", "keydown", "pointerup", "touchend"].forEach(function(type) {
    window.addEventListener(type, gesture, true);
  });
  // The engines do not all tell each change of the sound's state: the note looks again.
  setInterval(say, 500);

  // --- Touch and the pad as arrow keys --------------------------------------------------------
  // A finger (or pen) held on the picture walks the pillar toward it: the program chooses the
  // arrows (nurubero_touch_direction), the SDL driver holds them as keys. Sliding changes them,
  // lifting lets them go. A box opening lets them go too, and the finger then walks no more
  // until it is lifted.
  var arrows = {left: 276, right: 275, up: 273, down: 274};
  function arrowsOf(dx, dy) {
    var keys = [];
    if (dx < 0) keys.push(arrows.left);
    if (dx > 0) keys.push(arrows.right);
    if (dy < 0) keys.push(arrows.up);
    if (dy > 0) keys.push(arrows.down);
    return keys;
  }
  function hold(source, keys) {
    if (window.Module && Module.sdlWeb && Module.sdlWeb.hold) Module.sdlWeb.hold(source, keys);
  }
  function boxOpen() {
    return !!(window.Module && Module.webBox && Module.webBox.open);
  }
  var finger = null;  // the pointer id of the finger that walks
  function aim(e) {
    if (!Module._nurubero_touch_direction) return;
    var rect = canvas.getBoundingClientRect();
    var x = Math.floor((e.clientX - rect.left) * canvas.width / rect.width);
    var y = Math.floor((e.clientY - rect.top) * canvas.height / rect.height);
    var code = Module._nurubero_touch_direction(x, y);
    hold("touch", arrowsOf(code % 3 - 1, Math.floor(code / 3) - 1));
  }
  stage.addEventListener("pointerdown", function(e) {
    if (e.pointerType == "mouse" || (e.target != stage && e.target != canvas)) return;
    body.classList.add("touch");
    if (finger !== null || boxOpen()) return;
    e.preventDefault();
    finger = e.pointerId;
    if (stage.setPointerCapture) stage.setPointerCapture(e.pointerId);
    aim(e);
  });
  stage.addEventListener("pointermove", function(e) {
    if (e.pointerId === finger && !boxOpen()) aim(e);
  });
  function lift(e) {
    if (e.pointerId !== finger) return;
    finger = null;
    hold("touch", []);
  }
  stage.addEventListener("pointerup", lift);
  stage.addEventListener("pointercancel", lift);

  // The pad's buttons hold their direction while pressed; sliding onto another takes its.
  var padSteps = {
    "up": [0, -1], "up-right": [1, -1], "right": [1, 0], "down-right": [1, 1],
    "down": [0, 1], "down-left": [-1, 1], "left": [-1, 0], "up-left": [-1, -1]
  };
  var padPointer = null;
  var padHeld = null;
  function press(button) {
    if (padHeld == button) return;
    if (padHeld) padHeld.classList.remove("held");
    padHeld = button;
    if (button) button.classList.add("held");
    var step = button ? padSteps[button.dataset.dir] : [0, 0];
    hold("pad", boxOpen() ? [] : arrowsOf(step[0], step[1]));
  }
  pad.addEventListener("pointerdown", function(e) {
    var button = e.target.closest ? e.target.closest("button[data-dir]") : null;
    if (!button || padPointer !== null) return;
    if (e.pointerType != "mouse") body.classList.add("touch");
    e.preventDefault();
    if (boxOpen()) return;
    padPointer = e.pointerId;
    if (pad.setPointerCapture) pad.setPointerCapture(e.pointerId);
    press(button);
  });
  pad.addEventListener("pointermove", function(e) {
    if (e.pointerId !== padPointer || boxOpen()) return;
    var under = document.elementFromPoint(e.clientX, e.clientY);
    var button = under && under.closest ? under.closest("#pad button[data-dir]") : null;
    if (button) press(button);
  });
  function padLift(e) {
    if (e.pointerId !== padPointer) return;
    padPointer = null;
    press(null);
  }
  pad.addEventListener("pointerup", padLift);
  pad.addEventListener("pointercancel", padLift);

  // A box holds the game: what touch and the pad hold is let go.
  function onBoxOpen() {
    finger = null;
    hold("touch", []);
    padPointer = null;
    press(null);
  }

  // --- The program --------------------------------------------------------------------------
  var observer = new MutationObserver(say);
  observer.observe(body, {attributes: true, attributeFilter: ["class"]});
  window.Module = {
    canvas: canvas,
    fullscreenElement: stage,
    toggleFullscreen: toggleFullscreen,
    onVideoMode: fit,
    onSoundChange: say,
    onBoxOpen: onBoxOpen,
    onGameEnd: function(status) {
      Module.gameStatus = status;
      body.classList.add("ended");
      // The offer of a new game lies below the stage.
      if (fullscreenElement()) toggleFullscreen();
    },
    testHooks: window.nuruberoTestHooks,
    print: function(text) { console.log(text); },
    printErr: function(text) { console.warn(text); }
  };
  fit();
})();
