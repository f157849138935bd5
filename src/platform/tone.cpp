// Synthesis of the beep tone in the audio device's sample format.
#include "platform/tone.h"

#include <SDL/SDL_audio.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

// Writes one sample value (-1 to 1) in the given format at out; returns the bytes written.
std::size_t encodeSample(double value, std::uint16_t format, std::uint8_t* out) {
    switch (format) {
        case AUDIO_U8:
            // Unsigned 8-bit centres silence on 128, so a value of 0.25 is written as 160.
            out[0] = static_cast<std::uint8_t>(std::lround(128.0 + value * 127.0));
            return 1;
        case AUDIO_S8:
            out[0] =
                static_cast<std::uint8_t>(static_cast<std::int8_t>(std::lround(value * 127.0)));
            return 1;
        default:
            break;
    }
    // In the SDL format word, bit 0x8000 marks signed samples and bit 0x1000 big-endian ones;
    // unsigned 16-bit samples are offset by 32768 so silence sits mid-range. For example, 0.25
    // signed gives 8192 (0x2000), stored as 0x00, 0x20 in LSB order.
    const bool isSigned = (format & 0x8000) != 0;
    const long scaled = std::lround(value * 32767.0) + (isSigned ? 0 : 32768);
    const auto word = static_cast<std::uint16_t>(scaled);
    const bool bigEndian = (format & 0x1000) != 0;
    out[bigEndian ? 0 : 1] = static_cast<std::uint8_t>(word >> 8);
    out[bigEndian ? 1 : 0] = static_cast<std::uint8_t>(word & 0xFF);
    return 2;
}

bool knownFormat(std::uint16_t format) {
    switch (format) {
        case AUDIO_U8:
        case AUDIO_S8:
        case AUDIO_U16LSB:
        case AUDIO_S16LSB:
        case AUDIO_U16MSB:
        case AUDIO_S16MSB:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::vector<std::uint8_t> synthesizeBeep(int sampleRate, std::uint16_t format, int channels) {
    if (sampleRate <= 0 || channels <= 0 || !knownFormat(format)) return {};

    // The format's low byte is its bits per sample, 8 or 16 for the known formats, so this is 1 or
    // 2.
    const std::size_t bytesPerSample = (format & 0xFF) / 8;
    // At 44100 Hz this gives 4410 frames with 441-frame ramps; a very low rate can give 0 frames
    // (an empty result) or 0 ramp frames, which skips the ramp and its division.
    const auto frames = static_cast<std::size_t>(sampleRate) * beepLengthMs / 1000;
    const auto rampFrames = static_cast<std::size_t>(sampleRate) * beepRampMs / 1000;
    std::vector<std::uint8_t> samples(frames * static_cast<std::size_t>(channels) * bytesPerSample);

    std::uint8_t* out = samples.data();
    for (std::size_t frame = 0; frame < frames; ++frame) {
        // Raised-cosine ramps over the first and the last rampFrames frames; the last frame is 0.
        double envelope = 1.0;
        // Distance to the nearer end; the loop only runs when frames is at least 1, so frames - 1
        // cannot wrap.
        const std::size_t fromEdge = std::min(frame, frames - 1 - frame);
        if (fromEdge < rampFrames) {
            envelope = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(fromEdge) /
                                            static_cast<double>(rampFrames));
        }
        const double phase = 2.0 * std::numbers::pi * beepPitchHz * static_cast<double>(frame) /
                             static_cast<double>(sampleRate);
        const double value = beepLevel * envelope * std::sin(phase);
        for (int channel = 0; channel < channels; ++channel) {
            // Every channel gets the same value, interleaved frame by frame.
            out += encodeSample(value, format, out);
        }
    }
    return samples;
}

}  // namespace platform
