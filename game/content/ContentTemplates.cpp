#include "game/content/ContentTemplates.h"

#include "game/content/ContentShapes.h"
#include "game/content/FightingTemplates.h"
#include "game/content/Layers.h"
#include "game/content/MusicClips.h"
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
    SoundController::SetClipSource(MakeSoundEffectClip);
    MusicPlayer::SetClipSource(MakeMusicClip);
}

RoomTextures ThemeTextures() {
    return {ContentShapes::Plain("RoomDefault", {0.55f, 0.57f, 0.62f, 1}),
            ContentShapes::Plain("RoomStorehouse", {0.62f, 0.52f, 0.38f, 1}),
            ContentShapes::Plain("RoomHall", {0.48f, 0.55f, 0.70f, 1}),
            ContentShapes::Plain("RoomGarden", {0.42f, 0.62f, 0.40f, 1})};
}

}  // namespace hw
