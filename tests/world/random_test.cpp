// Tests of the game's random source: reseeding makes its draws, and so the maps, reproducible.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "game/random.h"
#include "game/random_tools.h"
#include "game/world.h"

namespace {

std::vector<std::uint32_t> drawMany(game::RandomSource& source, int count) {
    std::vector<std::uint32_t> values;
    for (int i = 0; i < count; ++i) values.push_back(source.draw());
    return values;
}

TEST(GameRandom, ReseedingGivesTheTwisterSequenceOfThatSeed) {
    for (const std::uint32_t seed : {0u, 1u, 5489u, 0xFFFFFFFFu}) {
        game::seedGameRandom(seed);
        const auto drawn = drawMany(game::gameRandom(), 2000);  // past the twister's first refill (624)
        std::mt19937 reference(seed);
        std::vector<std::uint32_t> expected;
        for (int i = 0; i < 2000; ++i) expected.push_back(static_cast<std::uint32_t>(reference()));
        EXPECT_EQ(drawn, expected) << "seed " << seed;
    }
}

TEST(GameRandom, TheSameSeedGivesTheSameMapsAndAnotherSeedOthers) {
    game::seedGameRandom(42);
    const auto floor = game::generateFloor(36, 36);
    const auto walls = game::generateWalls(12, 12);
    game::seedGameRandom(42);
    EXPECT_EQ(game::generateFloor(36, 36), floor);
    EXPECT_EQ(game::generateWalls(12, 12), walls);
    game::seedGameRandom(43);
    EXPECT_NE(game::generateFloor(36, 36), floor);
}

}  // namespace
