// Checks the committed background music: an Ogg Vorbis loop at the game's audio rate, of a
// sensible length and size, that plays through its loop point without a click or a gap.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "picture.h"

namespace data_test {
namespace {

const std::string kMusic = dataPath("sounds/soleno439b1-4.ogg");
constexpr long kRate = 22050;  // the game opens its audio device at this rate, in stereo

class VorbisFile {
public:
    explicit VorbisFile(const std::string& path) {
        if (ov_fopen(path.c_str(), &file_) != 0)
            throw std::runtime_error("not Ogg Vorbis: " + path);
    }
    ~VorbisFile() { ov_clear(&file_); }
    VorbisFile(const VorbisFile&) = delete;
    VorbisFile& operator=(const VorbisFile&) = delete;
    OggVorbis_File* get() { return &file_; }

private:
    OggVorbis_File file_{};
};

// Decoded samples of one channel, as signed 16-bit values.
struct Decoded {
    std::array<std::vector<double>, 2> channel;
    std::int64_t frames = 0;
};

Decoded decodeAll(VorbisFile& vf) {
    Decoded out;
    std::vector<char> buffer(16384);
    int section = 0;
    for (;;) {
        const long got =
            ov_read(vf.get(), buffer.data(), static_cast<int>(buffer.size()), 0, 2, 1, &section);
        if (got == 0) break;
        if (got < 0) throw std::runtime_error("decoding error " + std::to_string(got));
        if (section != 0) throw std::runtime_error("more than one logical stream");
        const auto* s = reinterpret_cast<const std::int16_t*>(buffer.data());
        for (long i = 0; i + 1 < got / 2; i += 2) {
            out.channel[0].push_back(s[i]);
            out.channel[1].push_back(s[i + 1]);
        }
    }
    out.frames = static_cast<std::int64_t>(out.channel[0].size());
    return out;
}

double rmsDb(const std::vector<double>& x, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i) sum += x[i] * x[i];
    return 20 * std::log10(std::sqrt(sum / static_cast<double>(count)) / 32768.0 + 1e-12);
}

TEST(Music, FitsItsSizeBudget) { EXPECT_LE(std::filesystem::file_size(kMusic), 600u * 1024u); }

TEST(Music, IsStereoVorbisAtTheGamesRateLastingHalfAMinuteToAMinuteAndAHalf) {
    VorbisFile vf(kMusic);
    const vorbis_info* info = ov_info(vf.get(), -1);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->rate, kRate);
    EXPECT_EQ(ov_streams(vf.get()), 1);
    const double seconds = ov_time_total(vf.get(), -1);
    EXPECT_GE(seconds, 30.0);
    EXPECT_LE(seconds, 90.0);
}

TEST(Music, DecodesWholeToEverySampleItDeclares) {
    VorbisFile vf(kMusic);
    const std::int64_t declared = ov_pcm_total(vf.get(), -1);
    const Decoded d = decodeAll(vf);
    EXPECT_EQ(d.frames, declared);
}

TEST(Music, IsAudibleAndNeverClips) {
    VorbisFile vf(kMusic);
    const Decoded d = decodeAll(vf);
    for (const auto& ch : d.channel) {
        ASSERT_FALSE(ch.empty());
        EXPECT_GT(rmsDb(ch, 0, ch.size()), -30.0);
        const double peak = std::max(*std::max_element(ch.begin(), ch.end()),
                                     -*std::min_element(ch.begin(), ch.end()));
        EXPECT_LT(peak, 32767.0 * 0.99);
    }
}

TEST(Music, LoopsWithoutAGapOrAClick) {
    VorbisFile vf(kMusic);
    const Decoded d = decodeAll(vf);
    const std::size_t window = kRate / 100;  // 10 ms
    for (const auto& ch : d.channel) {
        ASSERT_GT(ch.size(), 40 * window);
        // No silence at the loop point: the first and last 10 ms are no quieter (give or take
        // 6 dB) than the quietest 10 ms anywhere inside the piece.
        double quietest = 0;
        for (std::size_t from = 10 * window; from + 11 * window <= ch.size(); from += window)
            quietest = std::min(quietest, rmsDb(ch, from, window));
        EXPECT_GE(rmsDb(ch, 0, window), quietest - 6.0) << "a gap at the start";
        EXPECT_GE(rmsDb(ch, ch.size() - window, window), quietest - 6.0) << "a gap at the end";
        // Across the loop point the wave takes a step no bigger than the biggest it takes anywhere
        // in the 5 ms on either side: a larger jump there is a click.
        const std::size_t near = kRate / 200;
        double biggest = 0;
        for (std::size_t i = ch.size() - near; i + 1 < ch.size(); ++i)
            biggest = std::max(biggest, std::abs(ch[i + 1] - ch[i]));
        for (std::size_t i = 0; i < near; ++i)
            biggest = std::max(biggest, std::abs(ch[i + 1] - ch[i]));
        EXPECT_LE(std::abs(ch.front() - ch.back()), biggest) << "a click at the loop point";
    }
}

}  // namespace
}  // namespace data_test
