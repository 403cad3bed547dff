#include "game/display/SaveWarning.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiImage.h"
#include "game/platform/Localizer.h"
#include "game/platform/PrefStore.h"

namespace hw {

void SaveWarning::FrameStart() {
    if (_strip || PrefStore::Instance().CanSave()) return;
    Canvas* canvas = UI::CreateCanvas("SaveWarning", SortOrder);
    GameObject* root = &canvas->gameObject();
    root->SetSurvivesLoad(true);
    GameObject* panel = UI::CreateWidget("SaveWarningPanel", root);
    // Along the bottom, between the stick and the action buttons, clear of the pause button
    // and the messages at the top.
    RectTransform::Of(*panel).SetAnchor({0.5f, 0.04f}, {560, 48});
    auto* background = panel->AddComponent<UiImage>();
    background->Color = Color(0.55f, 0.08f, 0.06f, 0.9f);
    // Information only: taps go through to what is under it.
    background->RaycastTarget = false;
    UI::CreateLabel("SaveWarningText", panel, Localizer::Get(Term), 30);
    _strip.Reset(root);
}

}  // namespace hw
