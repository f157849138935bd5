// Starting and stopping the media libraries; the game window's caption, icon, handle and screen.
//
// The game calls, once each and in this order: initMedia, setCaption, setVideoMode, and at its
// normal end quitMedia. Failures raise zanpo::Error with a fixed message; nothing here catches.
#pragma once

#include <SDL/SDL.h>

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
// icon, and so does a keyed icon that cannot be locked; neither is an error. The same picture,
// with the keyed pixels transparent, goes to the desktop's own icon property through the
// platform (platform::setWindowIconPixels).
void setWindowIcon(const char* path, std::int32_t keyX, std::int32_t keyY);

// Opens the window's screen surface: width x height pixels in the display's depth, a plain
// software surface. Once the window exists its top-level handle becomes windowHandle, so that
// message boxes are owned by it. The surface belongs to the caller (SDL frees it at quitMedia).
// Raises "SDL_SetVideoMode failed".
SDL_Surface* setVideoMode(std::int32_t width, std::int32_t height);

// Stops the libraries, in this order: fonts, music, the audio device, network, SDL; then
// windowHandle is 0 again.
void quitMedia();

}  // namespace zanpo::init
