// The page's side of our SDL_mixer stand-in (packaging/web/mixer): music through an <audio>
// element, chunks through Web Audio. A JavaScript library for emscripten (--js-library); the C
// side calls these functions by name. State lives in Module.webMixer.
mergeInto(LibraryManager.library, {
  web_mixer_setup: function() {
    if (Module.webMixer) return;
    var mixer = Module.webMixer = {unlocked: false, music: null, context: null, sources: {}};
    mixer.unlock = function() {
      if (mixer.unlocked) return;
      mixer.unlocked = true;
      try {
        mixer.context = new (window.AudioContext || window.webkitAudioContext)();
      } catch (e) {
        mixer.context = null;
      }
      if (mixer.music) mixer.music.play().catch(function() {});
      if (Module.onSoundUnlocked) Module.onSoundUnlocked();
    };
    // Whether music is heard now: an element that is playing, not paused.
    mixer.musicPlaying = function() {
      return !!(mixer.music && !mixer.music.paused && mixer.music.currentTime > 0);
    };
    // The player may have pressed a key before the audio device was opened.
    if (Module.soundAllowed) mixer.unlock();
  },

  // Whether the file at path (UTF-8, relative to the page) can be fetched; waits for the answer.
  web_mixer_file_exists__deps: ["$Asyncify"],
  web_mixer_file_exists: function(path) {
    var url = UTF8ToString(path);
    return Asyncify.handleAsync(async function() {
      try {
        var response = await fetch(url, {method: "HEAD"});
        return response.ok ? 1 : 0;
      } catch (e) {
        return 0;
      }
    });
  },

  web_mixer_play_music: function(path, loop) {
    var mixer = Module.webMixer;
    if (mixer.music) mixer.music.pause();
    var audio = new Audio(UTF8ToString(path));
    audio.loop = loop != 0;
    mixer.music = audio;
    if (mixer.unlocked) audio.play().catch(function() {});
  },

  web_mixer_halt_music: function() {
    var mixer = Module.webMixer;
    if (mixer.music) {
      mixer.music.pause();
      mixer.music.removeAttribute("src");
      mixer.music.load();
      mixer.music = null;
    }
  },

  // Plays bytes samples at mem on channel, decoded from format (AUDIO_U8, AUDIO_S8 or 16-bit,
  // either sign and byte order) with channels interleaved; loops extra times. Returns 1 when
  // started, 0 while the page may not make sound.
  web_mixer_play_chunk: function(channel, mem, bytes, format, channels, rate, loops) {
    var mixer = Module.webMixer;
    if (!mixer.unlocked || !mixer.context) return 0;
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
