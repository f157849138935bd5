// The beep's tone played through the game's own audio device (the mixer's channel 0).
#include "platform/tone.h"

#include <SDL/SDL_mixer.h>

#include <memory>

namespace platform {
namespace {

// The beep plays on channel 0, reserved so that nothing else is ever mixed on it.
constexpr int beepChannel = 0;

// The beep's samples and the chunk that plays them, for one audio format. The chunk only points
// at the samples (Mix_QuickLoad_RAW does not copy), so it is freed first.
struct BeepSound {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    std::vector<std::uint8_t> samples;
    Mix_Chunk* chunk = nullptr;

    BeepSound() = default;
    BeepSound(const BeepSound&) = delete;
    BeepSound& operator=(const BeepSound&) = delete;
    ~BeepSound() {
        // Stops the channel first if the audio device is still open.
        if (chunk != nullptr) Mix_FreeChunk(chunk);
    }
};

// Kept for the whole run: built at the first beep and again only if the audio format changes.
std::unique_ptr<BeepSound> beepSound;

Mix_Chunk* beepChunk(int rate, Uint16 format, int channels) {
    if (beepSound && beepSound->rate == rate && beepSound->format == format &&
        beepSound->channels == channels) {
        return beepSound->chunk;
    }
    Mix_HaltChannel(beepChannel);
    beepSound.reset();

    auto sound = std::make_unique<BeepSound>();
    sound->rate = rate;
    sound->format = format;
    sound->channels = channels;
    sound->samples = synthesizeBeep(rate, format, channels);
    if (sound->samples.empty()) return nullptr;
    sound->chunk =
        Mix_QuickLoad_RAW(sound->samples.data(), static_cast<Uint32>(sound->samples.size()));
    if (sound->chunk == nullptr) return nullptr;
    beepSound = std::move(sound);
    return beepSound->chunk;
}

}  // namespace

bool playBeepTone() {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) return false;  // no audio device open
    if (Mix_AllocateChannels(-1) <= beepChannel) return false;
    Mix_Chunk* chunk = beepChunk(rate, format, channels);
    if (chunk == nullptr) return false;
    Mix_ReserveChannels(beepChannel + 1);
    return Mix_PlayChannel(beepChannel, chunk, 0) == beepChannel;
}

}  // namespace platform
