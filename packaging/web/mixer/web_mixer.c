/* A stand-in for SDL_mixer 1.2 in the browser, behind SDL_mixer's own header: the calls the game
   makes, with their contracts, played by the page. Music is an <audio> element that streams the
   file from the page's folder (the file's path relative to the page); a chunk is a Web Audio
   buffer made from its samples in the format that Mix_OpenAudio was given.

   Browsers refuse sound until the player has pressed a key or clicked: until then music that is
   playing waits and chunks are not heard (Mix_PlayChannel answers -1); the page's first key press
   or click starts both (Module.webMixer.unlock, called by the page). */
#include <emscripten.h>
#include <stdlib.h>
#include <string.h>

#include "SDL_mixer.h"

struct _Mix_Music {
	char *path;
};

static int timesOpened;
static int openFrequency;
static Uint16 openFormat;
static int openChannels;
static int channelCount = MIX_CHANNELS;
static int reservedCount;
static Mix_Music *playing;

/* The page's side: state kept in Module.webMixer. */
EM_JS(void, web_mixer_setup, (void), {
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
	/* Whether music is heard now: an element that is playing, not paused. */
	mixer.musicPlaying = function() {
		return !!(mixer.music && !mixer.music.paused && mixer.music.currentTime > 0);
	};
	/* The player may have pressed a key before the audio device was opened. */
	if (Module.soundAllowed) mixer.unlock();
});

/* Whether the file at path can be fetched from the page's folder. */
EM_ASYNC_JS(int, web_mixer_file_exists, (const char *path), {
	try {
		var response = await fetch(UTF8ToString(path), {method: "HEAD"});
		return response.ok ? 1 : 0;
	} catch (e) {
		return 0;
	}
});

EM_JS(void, web_mixer_play_music, (const char *path, int loop), {
	var mixer = Module.webMixer;
	if (mixer.music) mixer.music.pause();
	var audio = new Audio(UTF8ToString(path));
	audio.loop = loop != 0;
	mixer.music = audio;
	if (mixer.unlocked) audio.play().catch(function() {});
});

EM_JS(void, web_mixer_halt_music, (void), {
	var mixer = Module.webMixer;
	if (mixer.music) {
		mixer.music.pause();
		mixer.music.removeAttribute("src");
		mixer.music.load();
		mixer.music = null;
	}
});

/* Plays bytes samples at mem on channel, decoded from format (AUDIO_U8, AUDIO_S8 or 16-bit, either
   sign and byte order) with channels interleaved; loops extra times. Returns 1 when started. */
EM_JS(int, web_mixer_play_chunk,
      (int channel, const Uint8 *mem, int bytes, int format, int channels, int rate, int loops), {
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
});

EM_JS(void, web_mixer_halt_channel, (int channel), {
	var sources = Module.webMixer.sources;
	for (var c in sources) {
		if (channel < 0 || c == channel) {
			sources[c].stop();
			delete sources[c];
		}
	}
});

int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize)
{
	web_mixer_setup();
	openFrequency = frequency;
	openFormat = format;
	openChannels = channels;
	++timesOpened;
	return 0;
}

int Mix_QuerySpec(int *frequency, Uint16 *format, int *channels)
{
	if (timesOpened == 0) {
		SDL_SetError("Audio device hasn't been opened");
		return 0;
	}
	if (frequency) *frequency = openFrequency;
	if (format) *format = openFormat;
	if (channels) *channels = openChannels;
	return timesOpened;
}

void Mix_CloseAudio(void)
{
	if (timesOpened == 0) return;
	if (--timesOpened == 0) {
		web_mixer_halt_channel(-1);
		Mix_HaltMusic();
	}
}

Mix_Music *Mix_LoadMUS(const char *file)
{
	Mix_Music *music;
	if (timesOpened == 0) {
		SDL_SetError("Audio device hasn't been opened");
		return NULL;
	}
	if (file == NULL || !web_mixer_file_exists(file)) {
		SDL_SetError("Couldn't open '%s'", file ? file : "(null)");
		return NULL;
	}
	music = (Mix_Music *)malloc(sizeof *music);
	if (music == NULL || (music->path = strdup(file)) == NULL) {
		free(music);
		SDL_OutOfMemory();
		return NULL;
	}
	return music;
}

int Mix_PlayMusic(Mix_Music *music, int loops)
{
	if (music == NULL) {
		SDL_SetError("music parameter was NULL");
		return -1;
	}
	/* The file plays once or without end; a count of repeats plays it once. */
	web_mixer_play_music(music->path, loops < 0);
	playing = music;
	return 0;
}

int Mix_HaltMusic(void)
{
	if (timesOpened != 0) web_mixer_halt_music();
	playing = NULL;
	return 0;
}

void Mix_FreeMusic(Mix_Music *music)
{
	if (music == NULL) return;
	if (music == playing) Mix_HaltMusic();
	free(music->path);
	free(music);
}

int Mix_AllocateChannels(int numchans)
{
	if (numchans >= 0) {
		channelCount = numchans;
		if (reservedCount > channelCount) reservedCount = channelCount;
	}
	return channelCount;
}

int Mix_ReserveChannels(int num)
{
	reservedCount = num < channelCount ? num : channelCount;
	return reservedCount;
}

Mix_Chunk *Mix_QuickLoad_RAW(Uint8 *mem, Uint32 len)
{
	Mix_Chunk *chunk;
	if (timesOpened == 0) {
		SDL_SetError("Audio device hasn't been opened");
		return NULL;
	}
	chunk = (Mix_Chunk *)malloc(sizeof *chunk);
	if (chunk == NULL) {
		SDL_OutOfMemory();
		return NULL;
	}
	chunk->allocated = 0;
	chunk->abuf = mem;
	chunk->alen = len;
	chunk->volume = MIX_MAX_VOLUME;
	return chunk;
}

int Mix_PlayChannelTimed(int channel, Mix_Chunk *chunk, int loops, int ticks)
{
	if (chunk == NULL) {
		SDL_SetError("Tried to play a NULL chunk");
		return -1;
	}
	if (channel < 0) channel = reservedCount; /* the first channel not reserved */
	if (channel >= channelCount) {
		SDL_SetError("No free channels available");
		return -1;
	}
	if (!web_mixer_play_chunk(channel, chunk->abuf, (int)chunk->alen, openFormat, openChannels,
	                          openFrequency, loops)) {
		SDL_SetError("The page does not play sound yet");
		return -1;
	}
	return channel;
}

int Mix_HaltChannel(int channel)
{
	if (timesOpened != 0) web_mixer_halt_channel(channel);
	return 0;
}

void Mix_FreeChunk(Mix_Chunk *chunk)
{
	if (chunk == NULL) return;
	Mix_HaltChannel(-1);
	if (chunk->allocated) free(chunk->abuf);
	free(chunk);
}
