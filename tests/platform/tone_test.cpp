// Tests of the beep's synthesized tone in every sample format the mixer may run in.
#include "platform/tone.h"

#include <SDL/SDL_audio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace {

// A sample format under test: its SDL constant and the bytes one sample of one channel takes.
struct Format {
    const char* name;
    std::uint16_t format;
    std::size_t bytes;
};

// The 8- and 16-bit formats, signed and unsigned, in both byte orders.
const Format formats[] = {
    {"U8", AUDIO_U8, 1},         {"S8", AUDIO_S8, 1},         {"U16LSB", AUDIO_U16LSB, 2},
    {"S16LSB", AUDIO_S16LSB, 2}, {"U16MSB", AUDIO_U16MSB, 2}, {"S16MSB", AUDIO_S16MSB, 2},
};

// One sample at p as a value from -1 to 1, read independently of the synthesizer.
double decode(const std::uint8_t* p, std::uint16_t format) {
    // Unsigned formats are centred on 128 or 32768, and signed ones are read as two's complement.
    // Both divide by the positive maximum: U8 byte 255 gives (255 - 128) / 127 = 1.0, and 0 gives
    // about -1.008.
    switch (format) {
        case AUDIO_U8:
            return (p[0] - 128.0) / 127.0;
        case AUDIO_S8:
            return static_cast<std::int8_t>(p[0]) / 127.0;
        case AUDIO_U16LSB:
            // LSB formats take p[0] as the low byte; the MSB cases below swap the two bytes.
            return ((p[0] | p[1] << 8) - 32768.0) / 32767.0;
        case AUDIO_S16LSB:
            return static_cast<std::int16_t>(p[0] | p[1] << 8) / 32767.0;
        case AUDIO_U16MSB:
            return ((p[1] | p[0] << 8) - 32768.0) / 32767.0;
        case AUDIO_S16MSB:
            return static_cast<std::int16_t>(p[1] | p[0] << 8) / 32767.0;
        default:
            return NAN;
    }
}

// The largest absolute value over the half-open range [from, to); an empty range gives 0.
double peak(const std::vector<double>& signal, std::size_t from, std::size_t to) {
    double result = 0;
    for (std::size_t i = from; i < to; ++i) result = std::max(result, std::abs(signal[i]));
    return result;
}

TEST(SynthesizeBeep, IsAShortSoftEdgedToneInEveryFormat) {
    for (const int rate : {22050, 44100}) {
        for (const int channels : {1, 2}) {
            for (const Format& f : formats) {
                SCOPED_TRACE(std::string(f.name) + " at " + std::to_string(rate) + " Hz, " +
                             std::to_string(channels) + " channel(s)");
                const std::vector<std::uint8_t> raw =
                    platform::synthesizeBeep(rate, f.format, channels);
                // At 22050 Hz that is 2205 frames, and at 44100 Hz 4410.
                const std::size_t frames = static_cast<std::size_t>(rate) / 10;  // 100 ms
                // For example, 2205 frames * 2 channels * 2 bytes = 8820 bytes for 16-bit stereo
                // at 22050 Hz.
                ASSERT_EQ(raw.size(), frames * channels * f.bytes);

                // Only the first channel is kept, after the inner loop asserts that every other
                // channel of the frame decodes to the same value.
                std::vector<double> signal(frames);
                for (std::size_t frame = 0; frame < frames; ++frame) {
                    const std::uint8_t* first = &raw[frame * channels * f.bytes];
                    signal[frame] = decode(first, f.format);
                    for (int channel = 1; channel < channels; ++channel) {
                        ASSERT_EQ(decode(first + channel * f.bytes, f.format), signal[frame])
                            << "channels differ at frame " << frame;
                    }
                }

                // About 0.0157, which also covers the rounding of the 16-bit formats.
                const double tolerance = 2.0 / 127;  // one step of an 8-bit sample, twice
                const double level = peak(signal, 0, frames);
                EXPECT_NEAR(level, platform::beepLevel, tolerance);

                // Soft edges: silent at both ends, still quiet one millisecond in.
                const std::size_t ms = static_cast<std::size_t>(rate) / 1000;
                EXPECT_NEAR(signal.front(), 0.0, tolerance);
                EXPECT_NEAR(signal.back(), 0.0, tolerance);
                // With integer division, ms is 22 at 22050 Hz and 44 at 44100 Hz. The first and
                // last ms frames must stay under a tenth of the peak, while the four milliseconds
                // around the middle must reach 95% of it.
                EXPECT_LT(peak(signal, 0, ms), 0.1 * level);
                EXPECT_LT(peak(signal, frames - ms, frames), 0.1 * level);
                EXPECT_GT(peak(signal, frames / 2 - 2 * ms, frames / 2 + 2 * ms), 0.95 * level);

                // Pitch: an 800 Hz sine crosses zero upwards 80 times in 100 ms.
                int upwardCrossings = 0;
                // Counts each step from a negative sample to a non-negative one. One crossing
                // either way is allowed for where the sine starts and ends.
                for (std::size_t i = 1; i < frames; ++i) {
                    if (signal[i - 1] < 0 && signal[i] >= 0) ++upwardCrossings;
                }
                EXPECT_NEAR(upwardCrossings, platform::beepPitchHz / 10, 1);
            }
        }
    }
}

TEST(SynthesizeBeep, GivesNothingForAFormatItCannotWrite) {
    // An unhandled sample format, a zero rate and zero channels each give an empty vector rather
    // than a buffer.
    EXPECT_TRUE(platform::synthesizeBeep(22050, 0x8020, 2).empty());  // 32-bit samples
    EXPECT_TRUE(platform::synthesizeBeep(0, AUDIO_S16MSB, 2).empty());
    EXPECT_TRUE(platform::synthesizeBeep(22050, AUDIO_S16MSB, 0).empty());
}

}  // namespace
