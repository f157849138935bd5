// Cost of showing the 320 x 240 picture at scale k (2, 3, 4) in 32-bit pixels, against one plain
// copy of as many bytes.
//
// The ratio of the two, per k, is the price of the whole-number scaling over merely moving the
// picture's bytes into a window of that size.
#include "zanpo/scale/scale.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int width = 320;
constexpr int height = 240;
constexpr int bytesPerPixel = 4;

std::vector<std::uint8_t> picture() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * bytesPerPixel));
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>(i * 37 + i / 1280);
    return pixels;
}

void scaledPresent(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    const std::vector<std::uint8_t> source = picture();
    std::vector<std::uint8_t> window(
        static_cast<std::size_t>(width * k * height * k * bytesPerPixel));
    const zanpo::scale::ConstPixels from{source.data(), width, height, width * bytesPerPixel,
                                         bytesPerPixel};
    const zanpo::scale::Pixels to{window.data(), width * k, height * k, width * k * bytesPerPixel,
                                  bytesPerPixel};
    for (auto _ : state) {
        zanpo::scale::scalePicture(from, to, {0, 0, k});
        benchmark::DoNotOptimize(window.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(window.size()));
}

void plainCopy(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    const std::vector<std::uint8_t> source(
        static_cast<std::size_t>(width * k * height * k * bytesPerPixel), 7);
    std::vector<std::uint8_t> window(source.size());
    for (auto _ : state) {
        std::memcpy(window.data(), source.data(), source.size());
        benchmark::DoNotOptimize(window.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(window.size()));
}

}  // namespace

BENCHMARK(scaledPresent)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(plainCopy)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
