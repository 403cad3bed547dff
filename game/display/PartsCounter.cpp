/*
 * Keeps the Text on its own object equal to the stored coin count, drawing once when enabled and
 * then from a listener whose id _listener holds.
 */
#include "game/display/PartsCounter.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/state/GameData.h"

namespace hw {

void PartsCounter::OnEnable() {
    Show(GameData::GetData(DataKey::Coins));
    _listener = GameData::OnPartsAmountChanged.AddListener([this](int amount) { Show(amount); });
}

PartsCounter::~PartsCounter() {
    if (_listener) GameData::OnPartsAmountChanged.RemoveListener(_listener);
}

void PartsCounter::OnDisable() {
    if (_listener) GameData::OnPartsAmountChanged.RemoveListener(_listener);
    // Zero marks the id as spent, so the destructor does not remove it again.
    _listener = 0;
}

void PartsCounter::Show(int amount) {
    if (auto* text = GetComponent<Text>()) text->SetText(std::to_string(amount));
}

}  // namespace hw
