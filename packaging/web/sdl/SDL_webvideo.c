/* SDL 1.2's video driver for the browser: the screen is a 32-bit software surface shown on the
   page's <canvas> (Module.canvas) where SDL updates it, and the page's key events become SDL key
   symbols and key state.

   The screen has the desktop's layout (32 bits, red 0xFF0000, green 0xFF00, blue 0xFF), so the
   same drawing gives the same pixels. Only the rectangles handed to SDL_UpdateRect(s) are copied
   to the canvas; nothing is drawn between updates. Key events are queued by the page's listeners
   and taken into SDL when SDL pumps events: the program runs on the page's only thread and reads
   them between its pauses. A key press while a <dialog> is open on the page is the dialog's and
   never reaches SDL; releases always do, so that no key stays held behind a dialog. Losing the
   page's focus releases every key. Auto-repeated presses are dropped, as SDL on X11 drops them. */
#include "SDL_config.h"

#ifdef SDL_VIDEO_DRIVER_WEB

#include <emscripten.h>

#include "SDL_video.h"
#include "SDL_mouse.h"
#include "../SDL_sysvideo.h"
#include "../SDL_pixels_c.h"
#include "../../events/SDL_events_c.h"

#define WEBVID_DRIVER_NAME "web"

/* The device argument of every driver function, as SDL's drivers name it. */
#define _THIS SDL_VideoDevice *this

/* What the page's listeners put on the queue: three numbers an event, the kind and, for keys,
   the SDL key symbol and the Unicode character (0 for none). */
enum { WEB_KEY_DOWN = 1, WEB_KEY_UP = 2, WEB_FOCUS_LOST = 3, WEB_FOCUS_GAINED = 4 };

struct SDL_PrivateVideoData {
	void *buffer;
};

/* Installs the page's listeners once; later calls find them there. */
EM_JS(void, web_listen, (void), {
	var web = Module.sdlWeb = Module.sdlWeb || {};
	if (web.listening) return;
	web.listening = true;
	web.queue = [];
	web.pressed = []; /* every key symbol pressed for SDL, in order: the page's tests read it */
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
	/* The key symbol of a key event: by the key's place for keys without a character, the
	   keypad and the letter and digit keys (as X11 reads the unshifted key), otherwise by the
	   character; 0 for a key SDL 1.2 has no symbol for. */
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
	/* Keys left to the browser: its own reload, fullscreen and tools, and shortcuts with Ctrl
	   or the system key. */
	var browsers = function(e) {
		return e.ctrlKey || e.metaKey || e.code == "F5" || e.code == "F11" || e.code == "F12";
	};
	var unicode = function(e) {
		return e.key && e.key.length == 1 ? e.key.charCodeAt(0) : 0;
	};
	window.addEventListener("keydown", function(e) {
		if (document.querySelector("dialog[open]")) return;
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
});

/* Moves up to max queued events into out (three ints each); returns how many. */
EM_JS(int, web_take_events, (int *out, int max), {
	var queue = Module.sdlWeb.queue;
	var count = Math.min(max, queue.length / 3);
	for (var i = 0; i < count * 3; ++i) HEAP32[(out >> 2) + i] = queue[i];
	queue.splice(0, count * 3);
	return count;
});

EM_JS(void, web_set_canvas_size, (int width, int height), {
	var canvas = Module.canvas;
	canvas.width = width;
	canvas.height = height;
	Module.sdlWeb.context = canvas.getContext("2d", {alpha: false});
	if (Module.onVideoMode) Module.onVideoMode(width, height);
});

/* Copies a rectangle of the screen (pixels 0x00RRGGBB, pitch bytes a row) to the canvas. */
EM_JS(void, web_show, (const void *pixels, int pitch, int x, int y, int w, int h), {
	var context = Module.sdlWeb.context;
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
	/* Updates shown, and when the first came (ms since the page's navigation): the page's tests
	   and benchmarks read them. */
	if (!Module.sdlWeb.shown) Module.sdlWeb.firstShownAt = performance.now();
	Module.sdlWeb.shown = (Module.sdlWeb.shown || 0) + 1;
});

static int WEB_VideoInit(_THIS, SDL_PixelFormat *vformat)
{
	vformat->BitsPerPixel = 32;
	vformat->BytesPerPixel = 4;
	vformat->Rmask = 0x00FF0000;
	vformat->Gmask = 0x0000FF00;
	vformat->Bmask = 0x000000FF;
	web_listen();
	return 0;
}

static SDL_Rect **WEB_ListModes(_THIS, SDL_PixelFormat *format, Uint32 flags)
{
	return (SDL_Rect **)-1; /* any size */
}

static SDL_Surface *WEB_SetVideoMode(_THIS, SDL_Surface *current, int width, int height,
                                     int bpp, Uint32 flags)
{
	void *buffer = SDL_calloc((size_t)width * (size_t)height, 4);
	if (buffer == NULL) {
		SDL_OutOfMemory();
		return NULL;
	}
	if (!SDL_ReallocFormat(current, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0)) {
		SDL_free(buffer);
		return NULL;
	}
	SDL_free(this->hidden->buffer);
	this->hidden->buffer = buffer;
	current->flags = flags & (SDL_FULLSCREEN | SDL_RESIZABLE);
	current->w = width;
	current->h = height;
	current->pitch = (Uint16)(width * 4);
	current->pixels = buffer;
	web_set_canvas_size(width, height);
	return current;
}

static int WEB_AllocHWSurface(_THIS, SDL_Surface *surface)
{
	return -1;
}

static void WEB_FreeHWSurface(_THIS, SDL_Surface *surface)
{
}

static int WEB_LockHWSurface(_THIS, SDL_Surface *surface)
{
	return 0;
}

static void WEB_UnlockHWSurface(_THIS, SDL_Surface *surface)
{
}

static void WEB_UpdateRects(_THIS, int numrects, SDL_Rect *rects)
{
	SDL_Surface *screen = this->screen;
	int i;
	if (screen == NULL || screen->pixels == NULL) return;
	for (i = 0; i < numrects; ++i) {
		web_show(screen->pixels, screen->pitch, rects[i].x, rects[i].y, rects[i].w, rects[i].h);
	}
}

static int WEB_SetColors(_THIS, int firstcolor, int ncolors, SDL_Color *colors)
{
	return 1;
}

static void WEB_VideoQuit(_THIS)
{
	if (this->screen != NULL && this->screen->pixels == this->hidden->buffer) {
		this->screen->pixels = NULL;
	}
	SDL_free(this->hidden->buffer);
	this->hidden->buffer = NULL;
}

static void WEB_InitOSKeymap(_THIS)
{
}

static void WEB_PumpEvents(_THIS)
{
	int events[3 * 32];
	int count;
	while ((count = web_take_events(events, 32)) > 0) {
		int i;
		for (i = 0; i < count; ++i) {
			const int *e = &events[3 * i];
			SDL_keysym key;
			switch (e[0]) {
			case WEB_KEY_DOWN:
			case WEB_KEY_UP:
				SDL_memset(&key, 0, sizeof key);
				key.sym = (SDLKey)e[1];
				key.unicode = (Uint16)e[2];
				SDL_PrivateKeyboard(e[0] == WEB_KEY_DOWN ? SDL_PRESSED : SDL_RELEASED, &key);
				break;
			case WEB_FOCUS_LOST:
				SDL_ResetKeyboard();
				SDL_PrivateAppActive(0, SDL_APPINPUTFOCUS);
				break;
			case WEB_FOCUS_GAINED:
				SDL_PrivateAppActive(1, SDL_APPINPUTFOCUS);
				break;
			}
		}
	}
}

static int WEB_Available(void)
{
	return 1;
}

static void WEB_DeleteDevice(SDL_VideoDevice *device)
{
	SDL_free(device->hidden);
	SDL_free(device);
}

static SDL_VideoDevice *WEB_CreateDevice(int devindex)
{
	SDL_VideoDevice *device = (SDL_VideoDevice *)SDL_calloc(1, sizeof *device);
	if (device != NULL) {
		device->hidden = (struct SDL_PrivateVideoData *)SDL_calloc(1, sizeof *device->hidden);
	}
	if (device == NULL || device->hidden == NULL) {
		SDL_OutOfMemory();
		SDL_free(device);
		return NULL;
	}
	device->VideoInit = WEB_VideoInit;
	device->ListModes = WEB_ListModes;
	device->SetVideoMode = WEB_SetVideoMode;
	device->SetColors = WEB_SetColors;
	device->UpdateRects = WEB_UpdateRects;
	device->VideoQuit = WEB_VideoQuit;
	device->AllocHWSurface = WEB_AllocHWSurface;
	device->LockHWSurface = WEB_LockHWSurface;
	device->UnlockHWSurface = WEB_UnlockHWSurface;
	device->FreeHWSurface = WEB_FreeHWSurface;
	device->InitOSKeymap = WEB_InitOSKeymap;
	device->PumpEvents = WEB_PumpEvents;
	device->free = WEB_DeleteDevice;
	return device;
}

VideoBootStrap WEB_bootstrap = {
	WEBVID_DRIVER_NAME, "SDL video on a web page's canvas",
	WEB_Available, WEB_CreateDevice
};

#endif /* SDL_VIDEO_DRIVER_WEB */
