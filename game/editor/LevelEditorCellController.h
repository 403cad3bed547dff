#pragma once
// Marks the editor's cell sprite; it has no behaviour of its own.

#include "engine/core/Component.h"

namespace hw::editor {

class LevelEditorCellController : public Component {};

}  // namespace hw::editor
