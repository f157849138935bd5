// Writes grids as short text ("sheet:sprite" per cell, "." for empty) so expectations read like
// maps.
#pragma once

#include <string>
#include <vector>

#include "zanpo/qv/qv.h"

namespace world_test {

// One string per row, cells separated by single spaces.
inline std::vector<std::string> gridText(const zanpo::qv::MapGrid& grid) {
    std::vector<std::string> rows;
    for (const auto& row : grid) {
        std::string line;
        for (const auto& cell : row) {
            if (!line.empty()) line += ' ';
            line += cell ? std::to_string(cell->sheet) + ':' + std::to_string(cell->sprite) : ".";
        }
        rows.push_back(line);
    }
    return rows;
}

}  // namespace world_test
