/*
 * Turns the bot's wishes into stick, pointer and key input on the target that Begin was last
 * given; before the first Begin, nothing is sent. Press, Tap and Key share one lock, Busy, while
 * the stick may move at the same time.
 */
#include "game/autoplay/BotControls.h"

namespace hw::autoplay {

void BotControls::Begin(ScriptTarget& input) {
    _input = &input;
    // A tap in frame 0 sets the rest to 5; the fifth Begin after it brings this to 0, and that
    // frame may tap again.
    if (_rest > 0) --_rest;
    if (_tapHeld) {
        input.Pointer(false, _tapAt);
        _tapHeld = false;
    }
    if (!_keyHeld.empty()) {
        input.KeyUp(_keyHeld);
        _keyHeld.clear();
    }
}

void BotControls::Stick(const Vec3& direction, float deflection) {
    if (!_input) return;
    const Vec3 level{direction.x, 0, direction.z};
    // A direction with no level part, such as straight up, cannot be normalized and lets the stick
    // go.
    if (deflection <= 0.0f || level.Length() < 1e-4f) {
        _stick = Vec3::Zero();
        _input->Stick(std::nullopt);
        return;
    }
    _stick = level.Normalized() * std::min(deflection, 1.0f);
    _input->Stick(Vec2{_stick.x, _stick.z});
}

bool BotControls::Visible(const std::string& button) const {
    return _input && _input->FindPressTarget(button).has_value();
}

bool BotControls::Press(const std::string& button) {
    if (!_input || Busy()) return false;
    auto at = _input->FindPressTarget(button);
    if (!at) return false;
    _input->Pointer(true, *at);
    _tapAt = *at;
    _tapHeld = true;
    _rest = RestFrames;
    return true;
}

bool BotControls::Tap(float x, float y) {
    if (!_input || Busy()) return false;
    const Vec2 screen = _input->ScreenSize();
    _tapAt = {x * screen.x, y * screen.y};
    _input->Pointer(true, _tapAt);
    _tapHeld = true;
    _rest = RestFrames;
    return true;
}

bool BotControls::Key(const std::string& key) {
    if (!_input || Busy()) return false;
    _input->KeyDown(key);
    _keyHeld = key;
    _rest = RestFrames;
    return true;
}

}  // namespace hw::autoplay
