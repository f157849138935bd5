// Test random sources: one that yields a given draw sequence, and one that yields a constant.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "game/random.h"

namespace world_test {

// Yields the scripted values in order. Running out fails the test and throws, so a generator
// that draws more than its script allows stops at once instead of looping on made-up values.
class ScriptedSource final : public game::RandomSource {
public:
    explicit ScriptedSource(std::vector<std::uint32_t> draws) : draws_(std::move(draws)) {}

    std::uint32_t draw() override {
        if (next_ == draws_.size()) {
            ADD_FAILURE() << "the scripted draws ran out after " << draws_.size();
            throw std::out_of_range("scripted draws ran out");
        }
        return draws_[next_++];
    }

    std::size_t remaining() const { return draws_.size() - next_; }

private:
    std::vector<std::uint32_t> draws_;
    std::size_t next_ = 0;
};

// Always yields the same value and counts the draws.
class ConstantSource final : public game::RandomSource {
public:
    explicit ConstantSource(std::uint32_t value) : value_(value) {}
    std::uint32_t draw() override {
        ++count_;
        return value_;
    }
    std::size_t count() const { return count_; }

private:
    std::uint32_t value_;
    std::size_t count_ = 0;
};

}  // namespace world_test
