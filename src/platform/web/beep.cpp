// MessageBeep on a web page: the synthesized tone through the mixer, which the page plays.
#include "platform/platform.h"
#include "platform/tone.h"

#include <SDL/SDL_mixer.h>

#include <memory>
#include <vector>

namespace platform {
namespace {

// The beep plays on channel 0, reserved so that nothing else is ever played on it.
constexpr int beepChannel = 0;

// The beep's samples for the open audio format and the chunk that plays them, kept for the run.
// The chunk only points at the samples (Mix_QuickLoad_RAW does not copy).
struct BeepSound {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    std::vector<std::uint8_t> samples;
    Mix_Chunk* chunk = nullptr;
};

std::unique_ptr<BeepSound> beepSound;

Mix_Chunk* beepChunk(int rate, Uint16 format, int channels) {
    if (beepSound && beepSound->rate == rate && beepSound->format == format &&
        beepSound->channels == channels) {
        return beepSound->chunk;
    }
    auto sound = std::make_unique<BeepSound>();
    sound->rate = rate;
    sound->format = format;
    sound->channels = channels;
    sound->samples = synthesizeBeep(rate, format, channels);
    if (sound->samples.empty()) return nullptr;
    sound->chunk =
        Mix_QuickLoad_RAW(sound->samples.data(), static_cast<Uint32>(sound->samples.size()));
    if (sound->chunk == nullptr) return nullptr;
    if (beepSound && beepSound->chunk != nullptr) Mix_FreeChunk(beepSound->chunk);
    beepSound = std::move(sound);
    return beepSound->chunk;
}

}  // namespace

int MessageBeep(std::uint32_t /*type: every sound type gives the same beep*/) {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) return 0;
    if (Mix_AllocateChannels(-1) <= beepChannel) return 0;
    Mix_Chunk* chunk = beepChunk(rate, format, channels);
    if (chunk == nullptr) return 0;
    Mix_ReserveChannels(beepChannel + 1);
    return Mix_PlayChannel(beepChannel, chunk, 0) == beepChannel ? 1 : 0;
}

}  // namespace platform
