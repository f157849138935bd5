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

  // Browsers let a page make sound only after the player's first key press or click.
  function allowSound() {
    if (Module.soundAllowed) return;
    Module.soundAllowed = true;
    if (Module.webMixer) Module.webMixer.unlock();
    document.getElementById("note").textContent = words.sound;
  }
  window.addEventListener("keydown", allowSound, true);
  window.addEventListener("pointerdown", allowSound, true);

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
