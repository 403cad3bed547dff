#include "game/platform/EffectsSetting.h"

#include "game/platform/PrefStore.h"

namespace hw::EffectsSetting {

bool Calm() { return PrefStore::Instance().GetInt(Key, 0) == 1; }

void SetCalm(bool calm) { PrefStore::Instance().SetInt(Key, calm ? 1 : 0); }

}  // namespace hw::EffectsSetting
