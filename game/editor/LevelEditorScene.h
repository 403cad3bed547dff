#pragma once
// "LevelEditorScene": the level editor, an empty 11 by 7 level unless a room is asked for.

#include "engine/core/Runtime.h"

namespace hw::editor {

// The room whose level file the editor opens with (0: none); from the command line.
void SetLevelEditorPreload(int room);

// The scene and the editor's cell sprite template.
void RegisterLevelEditorScene(Runtime& runtime);

}  // namespace hw::editor
