// The one error type of the game: a failure carrying a short fixed English (or UTF-8) message.
#pragma once

#include <stdexcept>
#include <string>

namespace zanpo {

// Raised wherever the game detects a failure ("failed bgm", "failed load tile <path>", ...).
// Only the program entry catches it; it shows "Exception: " + what() and exits with -1.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace zanpo
