// What the player's language needs from the system: its locale calls and the binding of the
// catalogues. One file per system (posix.cpp, windows.cpp) defines these; the build takes one.
#pragma once

#include <filesystem>

namespace translation {

// Binds the game's text domain to the catalogues below directory, their translations handed over
// in UTF-8.
void bindCatalogues(const std::filesystem::path& directory);

}  // namespace translation
