#pragma once
// How deeply a JSON text nests its arrays and objects, counted without parsing it. The JSON
// library builds and copies nested values recursively, so a text nested tens of thousands deep
// (a hostile file) would overflow the stack: readers refuse texts deeper than MaxJsonNesting.

#include <cstddef>
#include <string_view>

namespace hw {

// Far deeper than any file of the game (a level or a record nests five deep).
constexpr std::size_t MaxJsonNesting = 64;

// The deepest nesting of [ and { outside strings.
inline std::size_t JsonNesting(std::string_view text) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace hw
