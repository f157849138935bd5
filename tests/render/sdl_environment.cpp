// Starts SDL's video subsystem once for the whole test program and stops it at the end.
#include <SDL/SDL.h>

#include <gtest/gtest.h>

namespace {

class SdlVideo : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }
};

[[maybe_unused]] const auto* const sdlVideo = ::testing::AddGlobalTestEnvironment(new SdlVideo);

}  // namespace
