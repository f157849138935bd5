// The floor for the game at rest: a bare SDL 1.2 program with the game's libraries, window size,
// music and event polling, and nothing else. rest_ratio.sh measures the game against it.
//
// usage: bare_loop MUSIC.ogg
// Starts SDL (timer, audio, video, joystick), the font library, the audio device (22050 Hz,
// signed 16-bit big-endian, stereo, 4096-sample chunks) and the network library as the game does,
// opens a 320 x 240 window titled "bare SDL loop", plays MUSIC looped and takes every event off
// the queue every 5 ms until a quit event (the window closed, SIGINT or SIGTERM). Exits 0, or 1
// when a library or the window does not start. Without an audio device it goes on silently, as
// the game does.
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_net.h>
#include <SDL/SDL_ttf.h>

#include <cstdio>

namespace {

constexpr int width = 320;
constexpr int height = 240;
constexpr Uint32 pollInterval = 5;  // ms, the game's pause after each frame

int fail(const char* what) {
    std::fprintf(stderr, "bare_loop: %s: %s\n", what, SDL_GetError());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bare_loop MUSIC.ogg\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0)
        return fail("SDL_Init");
    if (TTF_Init() < 0) return fail("TTF_Init");
    const bool audio = Mix_OpenAudio(22050, AUDIO_S16MSB, 2, 4096) == 0;
    if (SDLNet_Init() < 0) return fail("SDLNet_Init");
    SDL_WM_SetCaption("bare SDL loop", nullptr);
    if (SDL_SetVideoMode(width, height, 0, SDL_RESIZABLE) == nullptr)
        return fail("SDL_SetVideoMode");

    Mix_Music* music = audio ? Mix_LoadMUS(argv[1]) : nullptr;
    if (audio && (music == nullptr || Mix_PlayMusic(music, -1) < 0)) return fail("music");

    bool quit = false;
    while (!quit) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) quit = quit || event.type == SDL_QUIT;
        SDL_Delay(pollInterval);
    }

    Mix_HaltMusic();
    if (music != nullptr) Mix_FreeMusic(music);
    TTF_Quit();
    Mix_CloseAudio();
    SDLNet_Quit();
    SDL_Quit();
    return 0;
}
