// Starting and stopping the media libraries; the game window's caption, icon, handle and screen.
//
// The game calls, once each and in this order: initMedia, setCaption, setVideoMode, and at its
// normal end quitMedia. Failures raise zanpo::Error with a fixed message; nothing here catches.
#pragma once

#include <SDL/SDL.h>

#include "platform/platform.h"

#include <cstdint>
#include <string_view>

namespace zanpo::init {

// Starts SDL (timer, audio, video, joystick), the font library, the audio device (22050 Hz,
// signed 16-bit big-endian, stereo, 4096-sample chunks) and the network library.
// Raises "SDL init failed", "TTF init failed" or "SDL_net init failed"; a failure leaves what
// was started running. An audio device that does not open is not an error: see audioOpen.
void initMedia();

// True while the audio device is open. initMedia goes on without one, so whoever plays sound
// asks here first.
bool audioOpen();

// Prepares the window: the caption (UTF-8; empty leaves the title alone), the icon from
// iconPath (unconverted; empty for none) with the colour of its pixel (keyX, keyY) transparent,
// and windowHandle from the window-manager query (left as it was when the query fails).
void setCaption(std::string_view caption, std::string_view iconPath, std::int32_t keyX,
                std::int32_t keyY);

// Loads the icon at path and hands it to the window manager. With keyX and keyY inside the
// icon (neither -1), every pixel of the colour at (keyX, keyY) becomes transparent; a position
// outside the icon sets it without a transparent colour. A missing or unreadable file gives no
// icon, and so does an icon that cannot be locked; neither is an error.
void setWindowIcon(const char* path, std::int32_t keyX, std::int32_t keyY);

// Opens the window's screen surface: width x height pixels in the display's depth, a plain
// software surface. Once the window exists its top-level handle becomes windowHandle, so that
// message boxes are owned by it, message boxes call keepWindowAlive while they are open, and the
// window's loss is a quit event. The surface belongs to the caller (SDL frees it at quitMedia).
// Raises "SDL_SetVideoMode failed".
SDL_Surface* setVideoMode(std::int32_t width, std::int32_t height);

// Stops the libraries, in this order: fonts, music, the audio device, network, SDL; then
// windowHandle is 0 again and message boxes no longer call keepWindowAlive.
void quitMedia();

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
