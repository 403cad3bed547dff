/*
 * Writes the application's version into the Text on the same object once, at start, if there is
 * one.
 */
#include "game/scenes/VersionTextController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/platform/AppServices.h"

namespace hw {

void VersionTextController::Start() {
    if (auto* text = GetComponent<Text>()) text->SetText(AppServices::Version());
}

}  // namespace hw
