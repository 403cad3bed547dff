/*
 * Asks for the UI service on waking; the call alone matters, not its result.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/UI.h"

namespace hw {

void Selectable::Awake() { UI::Get(); }

}  // namespace hw
