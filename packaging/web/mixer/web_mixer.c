/* A stand-in for SDL_mixer 1.2 in the browser, behind SDL_mixer's own header: the calls the game
   makes, with their contracts, played by the page. Music is an <audio> element playing the file
   from the page's folder (the file's path relative to the page), in the encoding the browser
   plays: the OGG, or the MP3 of the same name beside it; a chunk is a Web Audio buffer made from
   its samples in the format that Mix_OpenAudio was given.

   Browsers refuse sound until the player's gesture: until then music that is playing waits and
   chunks are not heard (Mix_PlayChannel answers -1); each of the page's gestures tries again
   (Module.webMixer.unlock, called by the page) until the music plays and Web Audio runs. */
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

/* The page's side, in packaging/web/library/mixer.js (linked into the program); paths are
   UTF-8, relative to the page. */

/* Makes Module.webMixer once. */
extern void web_mixer_setup(void);
/* 1 when the music file at path (or the MP3 beside it, where the browser plays no OGG) can be
   played, 0 when not; waits for the answer. */
extern int web_mixer_file_exists(const char *path);
/* Plays the music file at path, without end when loop is non-zero, once otherwise. */
extern void web_mixer_play_music(const char *path, int loop);
extern void web_mixer_halt_music(void);
/* Plays bytes samples at mem on channel, decoded from format (AUDIO_U8, AUDIO_S8 or 16-bit, either
   sign and byte order) with channels interleaved; loops extra times. Returns 1 when started. */
extern int web_mixer_play_chunk(int channel, const Uint8 *mem, int bytes, int format, int channels,
                                int rate, int loops);
/* Stops the chunk on channel, or on every channel when channel is negative. */
extern void web_mixer_halt_channel(int channel);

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
