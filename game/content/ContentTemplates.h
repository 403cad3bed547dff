#pragma once
// The game's object templates, registered by name with the runtime. Cell types go under their
// own type name ("LowBlock"); everything else under the names of TemplateNames.h.

#include "engine/core/Runtime.h"
#include "game/content/RoomTextures.h"

namespace hw {

// Every template below, and which physics layers touch (Layers.h).
void RegisterTemplates(Runtime& runtime);

void RegisterRoomShellTemplates(Runtime& runtime);
void RegisterFloorTemplates(Runtime& runtime);
void RegisterDoorTemplates(Runtime& runtime);
void RegisterLightTemplates(Runtime& runtime);
void RegisterCellTemplates(Runtime& runtime);
void RegisterSceneryTemplates(Runtime& runtime);
void RegisterUsableTemplates(Runtime& runtime);
void RegisterPlayerTemplate(Runtime& runtime);
void RegisterHealthBarTemplate(Runtime& runtime);
void RegisterPuzzleTemplates(Runtime& runtime);
void RegisterRangeTemplates(Runtime& runtime);
void RegisterAquariumTemplates(Runtime& runtime);

// The wall and floor material of each theme.
RoomTextures ThemeTextures();

}  // namespace hw
