// The page's side of our SDL_mixer stand-in (packaging/web/mixer): music through an <audio>
// element, chunks through Web Audio. A JavaScript library for emscripten (--js-library); the C
// side calls these functions by name. State lives in Module.webMixer.
mergeInto(LibraryManager.library, {
  // Makes Module.webMixer once: the music's encoding (format: "ogg" when the browser plays OGG
  // Vorbis, else "mp3", the same music made at build time beside the OGG), the music element
  // (music; musicFile, the file it plays, relative to the page, whether played from memory or
  // not), the Web Audio context, and what the page calls: unlock() on each of the player's
  // gestures until soundOn(), musicPlaying(). Module.onSoundChange(on), when the page has it, is
  // told whenever soundOn() may have changed.
  web_mixer_setup: function() {
    if (Module.webMixer) return;
    var mixer = Module.webMixer = {
      music: null, playing: false, context: null, sources: {}, beeps: 0, gestured: false,
      bodies: {}
    };
    var probe = document.createElement("audio");
    mixer.format = probe.canPlayType && probe.canPlayType('audio/ogg; codecs="vorbis"') != "" ?
        "ogg" : "mp3";
    // The file of the chosen encoding for the game's path of the music.
    mixer.url = function(path) {
      return mixer.format == "mp3" ? path.replace(/\.ogg$/i, ".mp3") : path;
    };
    mixer.changed = function() {
      if (Module.onSoundChange) Module.onSoundChange(mixer.soundOn());
    };
    // Browsers make sound only after a gesture of the player's; each gesture tries again what is
    // still refused: a context that does not run, music that does not play.
    mixer.unlock = function() {
      mixer.gestured = true;
      if (!mixer.context) {
        try {
          mixer.context = new (window.AudioContext || window.webkitAudioContext)();
          mixer.context.onstatechange = mixer.changed;
        } catch (e) {
          mixer.context = null;
        }
      }
      if (mixer.context && mixer.context.state != "running") {
        var resumed = mixer.context.resume();
        if (resumed) resumed.then(mixer.changed, function() {});
      }
      if (mixer.music && mixer.music.paused) mixer.music.play().catch(function() {});
    };
    // The music element plays and the context runs: the player hears the game.
    mixer.soundOn = function() {
      return !!(mixer.music && mixer.playing && !mixer.music.paused && mixer.context &&
                mixer.context.state == "running");
    };
    // Whether music is heard now: an element that is playing, not paused.
    mixer.musicPlaying = function() {
      return !!(mixer.music && !mixer.music.paused && mixer.music.currentTime > 0);
    };
    // The player may have made a gesture before the audio device was opened.
    if (Module.soundAllowed) mixer.unlock();
  },

  // Whether the music at path (UTF-8, relative to the page; the chosen encoding's file) can be
  // played; waits for the answer. Over http(s) the file's fetch answers (its body keeps coming
  // and is played from memory, which loops in every engine whether or not the server takes
  // range requests); elsewhere (file://, where fetch is refused) a media element's answer.
  web_mixer_file_exists__deps: ["$Asyncify"],
  web_mixer_file_exists: function(path) {
    var mixer = Module.webMixer;
    var url = mixer.url(UTF8ToString(path));
    var probe = function() {
      return new Promise(function(resolve) {
        var audio = document.createElement("audio");
        var done = function(found) {
          clearTimeout(timer);
          audio.removeAttribute("src");
          resolve(found);
        };
        // A browser that loads nothing before a gesture cannot tell: the file is trusted.
        var timer = setTimeout(function() { done(1); }, 5000);
        audio.preload = "metadata";
        audio.addEventListener("loadedmetadata", function() { done(1); });
        audio.addEventListener("error", function() { done(0); });
        audio.src = url;
      });
    };
    return Asyncify.handleAsync(async function() {
      if (!/^https?:$/.test(location.protocol)) return probe();
      try {
        var response = await fetch(url);
        if (!response.ok) return 0;
        mixer.bodies[url] = response.blob();
        mixer.bodies[url].catch(function() {});
        return 1;
      } catch (e) {
        return probe();
      }
    });
  },

  // Plays the music at path (the chosen encoding's file), without end when loop is non-zero.
  web_mixer_play_music__deps: ["web_mixer_halt_music"],
  web_mixer_play_music: function(path, loop) {
    var mixer = Module.webMixer;
    var url = mixer.url(UTF8ToString(path));
    _web_mixer_halt_music();
    var audio = document.createElement("audio");
    audio.loop = loop != 0;
    audio.preload = "auto";
    audio.addEventListener("playing", function() {
      mixer.playing = true;
      mixer.changed();
    });
    ["pause", "ended", "emptied", "error"].forEach(function(type) {
      audio.addEventListener(type, function() {
        mixer.playing = false;
        mixer.changed();
      });
    });
    mixer.music = audio;
    mixer.musicFile = url;
    var start = function(src) {
      if (mixer.music !== audio) return;
      audio.src = src;
      if (mixer.gestured) audio.play().catch(function() {});
    };
    var body = mixer.bodies[url];
    delete mixer.bodies[url];
    if (!body) {
      start(url);
      return;
    }
    body.then(function(blob) {
      audio.objectURL = URL.createObjectURL(blob);
      start(audio.objectURL);
    }, function() { start(url); });
  },

  web_mixer_halt_music: function() {
    var mixer = Module.webMixer;
    var audio = mixer.music;
    if (!audio) return;
    mixer.music = null;
    mixer.playing = false;
    audio.pause();
    audio.removeAttribute("src");
    audio.load();
    if (audio.objectURL) URL.revokeObjectURL(audio.objectURL);
    mixer.changed();
  },

  // Plays bytes samples at mem on channel, decoded from format (AUDIO_U8, AUDIO_S8 or 16-bit,
  // either sign and byte order) with channels interleaved; loops extra times. Returns 1 when
  // started, 0 while the page may not make sound.
  web_mixer_play_chunk: function(channel, mem, bytes, format, channels, rate, loops) {
    var mixer = Module.webMixer;
    if (!mixer.context || mixer.context.state != "running") return 0;
    var bits = format & 0xFF;
    var signed = (format & 0x8000) != 0;
    var big = (format & 0x1000) != 0;
    var step = bits / 8;
    var frames = Math.floor(bytes / step / channels);
    if (frames <= 0) return 0;
    var buffer = mixer.context.createBuffer(channels, frames, rate);
    for (var c = 0; c < channels; ++c) {
      var out = buffer.getChannelData(c);
      for (var f = 0; f < frames; ++f) {
        var at = mem + (f * channels + c) * step;
        var v;
        if (step == 1) {
          v = HEAPU8[at];
          v = signed ? (v << 24 >> 24) / 128 : (v - 128) / 128;
        } else {
          var w = big ? (HEAPU8[at] << 8) | HEAPU8[at + 1] : HEAPU8[at] | (HEAPU8[at + 1] << 8);
          v = signed ? (w << 16 >> 16) / 32768 : (w - 32768) / 32768;
        }
        out[f] = v;
      }
    }
    if (mixer.sources[channel]) mixer.sources[channel].stop();
    var source = mixer.context.createBufferSource();
    source.buffer = buffer;
    source.loop = loops != 0;
    source.connect(mixer.context.destination);
    if (loops > 0) source.start(0, 0, buffer.duration * (loops + 1));
    else source.start();
    mixer.sources[channel] = source;
    source.onended = function() {
      if (mixer.sources[channel] === source) delete mixer.sources[channel];
    };
    mixer.beeps = (mixer.beeps || 0) + 1;
    return 1;
  },

  // Stops the chunk on channel, or on every channel when channel is negative.
  web_mixer_halt_channel: function(channel) {
    var sources = Module.webMixer.sources;
    for (var c in sources) {
      if (channel < 0 || c == channel) {
        sources[c].stop();
        delete sources[c];
      }
    }
  }
});
