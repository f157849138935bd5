/* SDL 1.2's video driver for the browser: the screen is a 32-bit software surface shown on the
   page's <canvas> (Module.canvas) where SDL updates it, and the page's key events become SDL key
   symbols and key state.

   The screen has the desktop's layout (32 bits, red 0xFF0000, green 0xFF00, blue 0xFF), so the
   same drawing gives the same pixels. Only the rectangles handed to SDL_UpdateRect(s) are copied
   to the canvas; nothing is drawn between updates. Key events are queued by the page's listeners
   and taken into SDL when SDL pumps events: the program runs on the page's only thread and reads
   them between its pauses. A key press while the page's box is open (as the box's script keeps in
   Module.webBox) is the box's and never reaches SDL; releases always do, so that no key stays
   held behind a box. Losing the page's focus releases every key. Auto-repeated presses are
   dropped, as SDL on X11 drops them. */
#include "SDL_config.h"

#ifdef SDL_VIDEO_DRIVER_WEB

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

/* The page's side, in packaging/web/library/sdl.js (linked into the program). */

/* Installs the page's key and focus listeners once; later calls find them there. */
extern void web_listen(void);
/* Moves up to max queued events into out (three ints each); returns how many. */
extern int web_take_events(int *out, int max);
/* Gives the canvas the screen's size. */
extern void web_set_canvas_size(int width, int height);
/* Copies a rectangle of the screen (pixels 0x00RRGGBB, pitch bytes a row) to the canvas. */
extern void web_show(const void *pixels, int pitch, int x, int y, int w, int h);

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
