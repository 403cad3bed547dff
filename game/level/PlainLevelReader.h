#pragma once
// Reads a level file in the plain form the editor writes straight into its record, without a
// JSON document in between: a level is read at every room change, and the document cost more
// than the parse itself. Any other form (a value of another type, a key it does not know, a
// number beyond its field, a value its record's checks would put right, text that does not
// parse) makes it give up, and the tolerant record reader takes the file with its reports.

#include <optional>
#include <string_view>

#include "game/level/LevelData.h"

namespace hw {

// The level, or none when the text is not in the plain form.
std::optional<LevelData> ReadPlainLevel(std::string_view text);

}  // namespace hw
