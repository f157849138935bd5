// The page's own script, run before the program: its words, the canvas's scale, fullscreen,
// sound after the first key, the game's end; it makes window.Module for the program.
"use strict";
(function() {
  var japanese = /^ja\b/i.test((navigator.languages && navigator.languages[0]) ||
                               navigator.language || "");
  var words = japanese ? {
    note: "キーを押すかクリックすると音が出ます。矢印キーで歩きます。",
    sound: "音が出ています。矢印キーで歩きます。",
    fullscreen: "全画面 (Alt+Enter)", ended: "ゲームが終わりました。", again: "もう一度遊ぶ"
  } : {
    note: "Sound starts with your first key press or click. The arrow keys walk.",
    sound: "Sound is on. The arrow keys walk.",
    fullscreen: "Fullscreen (Alt+Enter)", ended: "The game has ended.", again: "Play again"
  };
  var canvas = document.getElementById("canvas");
  var stage = document.getElementById("stage");
  document.getElementById("note").textContent = words.note;
  document.getElementById("fullscreen").textContent = words.fullscreen;
  document.getElementById("ended-text").textContent = words.ended;
  document.getElementById("again").textContent = words.again;

  // The largest whole number of CSS pixels per canvas pixel that fits the stage, at least 1.
  function fit() {
    var scale = Math.max(1, Math.floor(Math.min(stage.clientWidth / canvas.width,
                                                stage.clientHeight / canvas.height)));
    canvas.style.width = canvas.width * scale + "px";
    canvas.style.height = canvas.height * scale + "px";
  }
  window.addEventListener("resize", fit);
  document.addEventListener("fullscreenchange", fit);
  document.getElementById("fullscreen").addEventListener("click", function(e) {
    e.currentTarget.blur();
    if (document.fullscreenElement) document.exitFullscreen();
    else stage.requestFullscreen();
  });
  document.getElementById("again").addEventListener("click", function() {
    location.reload();  // a new start: a new garden
  });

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
  // The note says the sound is on only while it is; the engines do not all tell each change.
  function soundChanged() {
    var on = !!(Module.webMixer && Module.webMixer.soundOn());
    var note = document.getElementById("note");
    var text = on ? words.sound : words.note;
    if (note.textContent != text) note.textContent = text;
  }
  setInterval(soundChanged, 500);

  window.Module = {
    canvas: canvas,
    fullscreenElement: stage,
    onVideoMode: fit,
    onGameEnd: function(status) {
      Module.gameStatus = status;
      document.body.classList.add("ended");
    },
    testHooks: window.nuruberoTestHooks,
    print: function(text) { console.log(text); },
    printErr: function(text) { console.warn(text); }
  };
  fit();
})();
