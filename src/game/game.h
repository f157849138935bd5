// The game module's public header: the world, movement, renderer, bump rules, story and game main.
#pragma once

#include "game/bump.h"        // IWYU pragma: export
#include "game/main_loop.h"   // IWYU pragma: export
#include "game/movement.h"    // IWYU pragma: export
#include "game/options.h"     // IWYU pragma: export
#include "game/random.h"      // IWYU pragma: export
#include "game/render.h"      // IWYU pragma: export
#include "game/story.h"       // IWYU pragma: export
#include "game/world.h"       // IWYU pragma: export
