/*
 * Turns a number of shots into active icons, and counts the active icons to read it back, so no
 * separate number is stored.
 */
#include "game/display/BulletsCounter.h"

namespace hw {

void BulletsCounter::SetBullets(const std::vector<GameObject*>& bullets) {
    _bullets.clear();
    for (GameObject* bullet : bullets) _bullets.emplace_back(bullet);
}

void BulletsCounter::SetValue(int value) {
    // With three icons, a value of 2 leaves 0 and 1 active; zero or less hides all.
    for (size_t i = 0; i < _bullets.size(); ++i)
        if (GameObject* icon = _bullets[i].Get()) icon->SetActive(static_cast<int>(i) < value);
}

int BulletsCounter::Shown() const {
    int shown = 0;
    for (const Ref<GameObject>& bullet : _bullets)
        if (bullet && bullet->ActiveSelf()) ++shown;
    return shown;
}

}  // namespace hw
