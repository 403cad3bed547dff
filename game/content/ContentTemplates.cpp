/*
 * Prepares everything a room is built from in one call: collision layers first, then each family
 * of templates registered on the same runtime, and last the functions that make sound and music
 * clips.
 */
#include "game/content/ContentTemplates.h"

#include "game/content/ContentShapes.h"
#include "game/content/FightingTemplates.h"
#include "game/content/Layers.h"
#include "game/content/MusicClips.h"
#include "game/content/RoomLooks.h"
#include "game/content/SoundEffectClips.h"
#include "game/content/WeaponTemplates.h"

namespace hw {

void RegisterTemplates(Runtime& runtime) {
    Layers::SetUpCollisions(runtime.Service<PhysicsWorld>());
    RegisterRoomShellTemplates(runtime);
    RegisterFloorTemplates(runtime);
    RegisterDoorTemplates(runtime);
    RegisterLightTemplates(runtime);
    RegisterCellTemplates(runtime);
    RegisterSceneryTemplates(runtime);
    RegisterUsableTemplates(runtime);
    RegisterPlayerTemplate(runtime);
    RegisterHealthBarTemplate(runtime);
    RegisterPuzzleTemplates(runtime);
    RegisterRangeTemplates(runtime);
    RegisterAquariumTemplates(runtime);
    RegisterProjectileTemplates(runtime);
    RegisterFightingTemplates(runtime);
    // The maker functions themselves are handed over, not finished clips. Both calls are static,
    // so they are not tied to the runtime passed in.
    SoundController::SetClipSource(MakeSoundEffectClip);
    MusicPlayer::SetClipSource(MakeMusicClip);
}

RoomTextures ThemeTextures() { return AllRoomTextures(); }

}  // namespace hw
