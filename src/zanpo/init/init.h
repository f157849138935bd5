// Starting and stopping the media libraries; the game window's caption, icon, handle and screen.
//
// The game calls, once each and in this order: initMedia, setCaption, setVideoMode, and at its
// normal end quitMedia. Failures raise zanpo::Error with a fixed message; nothing here catches.
//
// The game draws into a picture of fixed size (setVideoMode's surface) and hands it to present;
// the window around it may be bigger, change size or cover the screen, and shows the picture at a
// whole-number scale, centred on black. Main thread only.
#pragma once

#include <SDL/SDL.h>

#include "platform/platform.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/platform.h"
#include "zanpo/scale/scale.h"

namespace zanpo::init {

// Starts SDL (timer, audio, video, joystick), the font library, the audio device (22050 Hz,
// signed 16-bit big-endian, stereo, 4096-sample chunks) and the network library.
// Raises "SDL init failed", "TTF init failed" or "SDL_net init failed"; a failure leaves what
// was started running. An audio device that does not open is not an error: see audioOpen.
void initMedia();

// True while the audio device is open. initMedia goes on without one, so whoever plays sound
// asks here first.
bool audioOpen();

// Sets three things, not only the caption: the window's caption (UTF-8; empty leaves the title
// alone), its icon from iconPath (unconverted; empty for none) with the colour of its pixel
// (keyX, keyY) transparent, and windowHandle from the window-manager query (left as it was when
// the query fails).
void setCaption(std::string_view caption, std::string_view iconPath, std::int32_t keyX,
                std::int32_t keyY);

// Loads the icon at path and hands it to the window manager. With keyX and keyY inside the
// icon (neither -1), every pixel of the colour at (keyX, keyY) becomes transparent; a position
// outside the icon sets it without a transparent colour. A missing or unreadable file gives no
// icon, and so does a keyed icon that cannot be locked; neither is an error. The same picture,
// with the keyed pixels transparent, goes to the desktop's own icon property through the
// platform (platform::setWindowIconPixels).
void setWindowIcon(const char* path, std::int32_t keyX, std::int32_t keyY);

// The desktop's size in pixels as the video driver reported it when initMedia started it, before
// any window existed; nullopt when the driver does not tell (the dummy driver does not).
std::optional<scale::Size> desktopSize();

// Opens the game window for a picture of width x height pixels shown at `scale` (1 to
// scale::maxScale): a resizable window of width * scale x height * scale pixels in the display's
// depth. Returns the picture: a width x height software surface in the window's pixel format (at
// 8 bits per pixel with the window's palette) that the game draws into and hands to present. It
// stays valid whatever happens to the window, belongs to the media layer and is freed by
// quitMedia. Once the window exists its top-level handle becomes windowHandle, so that message
// boxes are owned by it; message boxes call keepWindowAlive while they are open, are placed
// knowing where the picture lies (platform::setPicturePlacement, kept up to date), and the
// window's loss is a quit event. Raises "SDL_SetVideoMode failed".
SDL_Surface* setVideoMode(std::int32_t width, std::int32_t height, int scale = 1);

// Shows the picture (the surface setVideoMode returned) in the window. A picture equal to the one
// on screen costs one comparison and nothing else. A changed one is shown at once, unless the
// window was last painted less than one display refresh ago: then it waits for a later present
// or presentNow, so that a big window is not painted more often than a screen can show it.
void present(SDL_Surface* picture);

// present for a picture whose pixels have not changed since it was last handed to present (or
// presentAgain), as the caller guarantees: nothing at all when the window shows it already, and
// otherwise what present does (the picture still waits for its painting, or the window is new).
void presentAgain(SDL_Surface* picture);

// The game's pause after handing a frame to present: SDL_Delay(ms), less the time that painting
// a picture bigger than the game's own took since the last pause, beyond what painting it at
// scale 1 would have taken (reckoned by area). The game thus keeps its pace whatever the window's
// size; with the picture at scale 1 and nothing around it, this is exactly SDL_Delay(ms). Time
// left over (less than one millisecond, or more than ms) is taken off later pauses.
void pauseAfterFrame(Uint32 ms);

// Shows the picture now if the window does not show it yet: for the last frame before a message
// box opens over the window, or before the game ends.
void presentNow();

// The window's own events. A new size from the window manager (SDL_VIDEORESIZE) gets a screen of
// that size with the picture re-placed; an expose (SDL_VIDEOEXPOSE) repaints. Returns true for
// these, false for any other event, which is the caller's.
bool handleWindowEvent(const SDL_Event& event);

// Covers the whole screen with the window, or gives it back its size from before. The window
// manager is asked to do it where one runs (its new size then arrives as SDL_VIDEORESIZE; on
// Windows the window has it at once, and the screen is opened at it there and then); otherwise the
// screen becomes a fullscreen one of the desktop's size. The display's mode is never changed.
void toggleFullscreen();
bool fullscreen();

// Where the picture lies in the window now, and at what scale.
scale::Placement picturePlacement();

// Stops the libraries, in this order: fonts, music, the audio device, network, SDL; then
// windowHandle is 0 again, the picture is freed and message boxes no longer call keepWindowAlive.
void quitMedia();

// Whether the game has been asked to close: a quit event waits on SDL's event queue (the
// window's close request, SIGINT or SIGTERM, which SDL turns into one, or the loss of the window).
// Pumps the window system's events first; the quit event itself stays on the queue.
bool closeRequested();

// What the game window needs while a message box is open and the game's own loop does not run;
// setVideoMode has message boxes call it about every 16 ms (platform::setBoxIdleHook). Takes the
// window's events off the queue as the loop would: SDL repaints exposed parts of the window as it
// reads them, a new size or an expose goes to handleWindowEvent, and when the window becomes
// active again the picture is painted anew. Every other event but the quit event is dropped (the
// loop drops them unread anyway). Answers close when closeRequested, leaving the request queued.
platform::BoxWatch keepWindowAlive();

// Whether the game has been asked to close: a quit event waits on SDL's event queue (the
// window's close request, SIGINT or SIGTERM, which SDL turns into one, or the loss of the window).
// Pumps the window system's events first; the quit event itself stays on the queue.
bool closeRequested();

// What the game window needs while a message box is open, when the game's own loop does not run;
// setVideoMode has message boxes call it about every 16 ms (platform::setBoxIdleHook). Handles the
// window's events, so that SDL repaints the parts uncovered by the box or by other windows from
// the screen surface, which holds the last picture shown; on activation or an expose event it
// puts the whole screen surface on the window. Every event but the quit event is taken off the
// queue (the loop drops them unread anyway). Answers close when closeRequested.
platform::BoxWatch keepWindowAlive();

}  // namespace zanpo::init
