#include "game/platform/EffectsSetting.h"

#include "game/platform/PrefStore.h"

namespace hw::EffectsSetting {

// A run without a store (a bare test scene) has made no choice.
bool Calm() { return PrefStore::IsOpen() && PrefStore::Instance().GetInt(Key, 0) == 1; }

void SetCalm(bool calm) { PrefStore::Instance().SetInt(Key, calm ? 1 : 0); }

}  // namespace hw::EffectsSetting
