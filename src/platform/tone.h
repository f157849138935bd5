// The beep's tone: raw samples synthesized for whatever format the audio device was opened in.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// The beep: a sine tone with raised-cosine attack and release, so it starts and stops without
// a click.
inline constexpr int beepPitchHz = 800;
inline constexpr int beepLengthMs = 100;
inline constexpr int beepRampMs = 10;
inline constexpr double beepLevel = 0.25;  // peak amplitude, as a fraction of full scale

// Raw interleaved samples of the beep for an audio device running at sampleRate frames per
// second with the given SDL sample format (AUDIO_U8, AUDIO_S8, AUDIO_U16LSB, AUDIO_S16LSB,
// AUDIO_U16MSB, AUDIO_S16MSB) and channel count; every channel carries the same signal.
// beepLengthMs * sampleRate / 1000 frames. Empty for an unknown format or a non-positive rate
// or channel count.
std::vector<std::uint8_t> synthesizeBeep(int sampleRate, std::uint16_t format, int channels);

// Starts the beep on the game's open audio device, on the mixer's channel 0, which it reserves so
// that nothing else is mixed there; the samples are made at the first beep and again only when the
// device's format changes. Returns false, playing nothing, without an open device. Never blocks.
bool playBeepTone();

}  // namespace platform
