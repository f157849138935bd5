/* SDL 1.2's clock in the browser: ticks from the page's monotonic clock, SDL_Delay as a real
   pause that hands the page back to the browser (emscripten_sleep, so the program must be linked
   with ASYNCIFY). There are no threads, so no timer callbacks. */
#include "SDL_config.h"

#ifdef SDL_TIMER_WEB

#include <emscripten.h>

#include "SDL_timer.h"
#include "../SDL_timer_c.h"

static double startedAt; /* ms on the page's clock */

/* Counts the program's pauses for the page (packaging/web/library/sdl.js): the game pauses once
   a frame, so this counts its frames; the page's tests read it. */
extern void web_count_pause(void);

void SDL_StartTicks(void)
{
	startedAt = emscripten_get_now();
}

Uint32 SDL_GetTicks(void)
{
	return (Uint32)(emscripten_get_now() - startedAt);
}

void SDL_Delay(Uint32 ms)
{
	web_count_pause();
	emscripten_sleep(ms);
}

int SDL_SYS_TimerInit(void)
{
	return 0;
}

void SDL_SYS_TimerQuit(void)
{
}

int SDL_SYS_StartTimer(void)
{
	SDL_SetError("Timers are not available in the browser");
	return -1;
}

void SDL_SYS_StopTimer(void)
{
}

#endif /* SDL_TIMER_WEB */
