/*
 * Translates SDL events and scripted calls into InputEvents on a queue, then turns the queue into
 * per-frame state that the queries read. HandleEvent and the Script calls convert names and
 * coordinates as input arrives, so queued events already hold keycodes and screen pixels.
 * FrameStart drops last frame's one-frame marks, applies the queue through Apply and ApplyPointer,
 * and derives the touch list and pointer-held flag last. Key, button and pointer state changes
 * only there; the exception is OpenPad, which registers a newly connected pad at once because it
 * owns the SDL handle.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace hw {

namespace {

// The keycode SDL's default keymap gives a key name. SDL_GetKeyFromName needs the video
// subsystem's keymap, which headless runs never set up, so the default mapping is done here.
SDL_Keycode KeyFromName(std::string_view name) {
    if (name.empty()) return SDLK_UNKNOWN;
    // SDL keycodes for printable keys are the character itself, in lower case for letters: "E"
    // becomes 'e', which equals SDLK_e. A single byte outside ASCII has no such code and is
    // unknown.
    if (name.size() == 1) {
        auto c = static_cast<unsigned char>(name[0]);
        if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
        return c < 0x80 ? static_cast<SDL_Keycode>(c) : SDLK_UNKNOWN;
    }
    // SDL reads up to a terminating zero, which a string_view need not have, so the name is copied
    // first.
    std::string owned(name);
    SDL_Scancode scancode = SDL_GetScancodeFromName(owned.c_str());
    // These keys have character codes as keycodes (SDLK_RETURN is '\r', for instance), so the
    // scancode macro in the default branch would give values that never match an event. Keys
    // without a character, such as "Up" or "Left Shift", do use the macro's form.
    switch (scancode) {
        case SDL_SCANCODE_UNKNOWN: return SDLK_UNKNOWN;
        case SDL_SCANCODE_RETURN: return SDLK_RETURN;
        case SDL_SCANCODE_ESCAPE: return SDLK_ESCAPE;
        case SDL_SCANCODE_BACKSPACE: return SDLK_BACKSPACE;
        case SDL_SCANCODE_TAB: return SDLK_TAB;
        case SDL_SCANCODE_SPACE: return SDLK_SPACE;
        case SDL_SCANCODE_DELETE: return SDLK_DELETE;
        default: return SDL_SCANCODE_TO_KEYCODE(scancode);
    }
}

// Shortens only vectors longer than 1, keeping their direction: (1, 1) has length 1.41 and becomes
// about (0.71, 0.71). A zero vector never reaches the division.
Vec2 ClampToUnitCircle(Vec2 v) {
    float length = v.Length();
    return length > 1.0f ? v * (1.0f / length) : v;
}

}  // namespace

Input::~Input() {
    // Pads that came from injected events have no SDL handle, so there is nothing to close for
    // them.
    for (auto& [id, pad] : _pads)
        if (pad.handle) SDL_GameControllerClose(pad.handle);
}

Input& Input::Get() { return Runtime::Current().Service<Input>(); }

SDL_Keycode Input::KeyFor(std::string_view name) const {
    // A single character maps at once; a longer name goes through SDL's table once.
    const bool named = name.size() > 1;
    if (auto known = named ? _keysByName.find(name) : _keysByName.end(); known != _keysByName.end())
        return known->second;
    SDL_Keycode key = KeyFromName(name);
    // Unknown names are cached as well, so a misspelt name costs one SDL lookup rather than one
    // per query.
    if (named) _keysByName.emplace(name, key);
    // The insert succeeds only the first time, which limits the log to one line per name. Single
    // characters and the empty name bypass the cache above, so they depend on this set alone.
    if (key == SDLK_UNKNOWN && _unknownNames.insert(std::string(name)).second)
        Log::Error("Unknown key name '" + std::string(name) + "'; use SDL key names such as \"E\", \"Up\", \"Left Shift\"");
    return key;
}

bool Input::IsKeyDown(std::string_view name) const { return _down.count(KeyFor(name)) > 0; }
bool Input::IsKeyHeld(std::string_view name) const { return _held.count(KeyFor(name)) > 0; }
bool Input::IsKeyUp(std::string_view name) const { return _up.count(KeyFor(name)) > 0; }

// The mouse always has a position. A finger has one until the FrameStart after the one that lifted
// it, so code handling its Up event can still ask where it was.
std::optional<Vec2> Input::PointerPosition(int64_t pointerId) const {
    if (pointerId == MousePointerId) return _mousePosition;
    auto it = _fingers.find(pointerId);
    if (it == _fingers.end()) return std::nullopt;
    return it->second.position;
}

bool Input::IsPointerIdHeld(int64_t pointerId) const {
    if (pointerId == MousePointerId) return _mouseHeld;
    auto it = _fingers.find(pointerId);
    // A finger lifted this frame is still in the map, so its presence alone doesn't mean it is
    // held.
    return it != _fingers.end() && !it->second.ended;
}

std::vector<int> Input::GamepadIds() const {
    std::vector<int> ids;
    for (auto& [id, pad] : _pads) ids.push_back(id);
    return ids;
}

bool Input::GamepadButton(int instanceId, int button) const {
    auto it = _pads.find(instanceId);
    return it != _pads.end() && it->second.held.count(button) > 0;
}

bool Input::GamepadButtonDown(int instanceId, int button) const {
    auto it = _pads.find(instanceId);
    return it != _pads.end() && it->second.down.count(button) > 0;
}

bool Input::AnyGamepadButtonDown(int button) const {
    return std::any_of(_pads.begin(), _pads.end(), [&](auto& entry) { return entry.second.down.count(button) > 0; });
}

// The dead zone is a cut, not a rescale: a length of 0.14 reads as zero, while 0.2 stays 0.2. The
// two axes arrive separately and can together exceed length 1 in the corners, hence the clamp. An
// unknown pad reads as centred.
Vec2 Input::GamepadLeftStick(int instanceId) const {
    auto it = _pads.find(instanceId);
    if (it == _pads.end()) return {};
    Vec2 raw = it->second.rawStick;
    return raw.Length() < GamepadDeadZone ? Vec2{} : ClampToUnitCircle(raw);
}

Vec2 Input::LeftStick() const {
    Vec2 best;
    for (auto& [id, pad] : _pads) {
        Vec2 stick = GamepadLeftStick(id);
        // The strict comparison lets the lowest instance id win a tie, and with no pad deflected
        // the result stays at rest.
        if (stick.Length() > best.Length()) best = stick;
    }
    return best;
}

// Scales by the drawable-to-window ratio and flips y. With a 960x540 window, a 1920x1080 drawable
// and a screen height of 1080, the point (100, 40) becomes (200, 1000). If the window isn't found
// or a size is zero, the scale stays 1.
Vec2 Input::MousePixels(Uint32 windowId, int x, int y) const {
    float sx = 1.0f, sy = 1.0f;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int w = 0, h = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        if (w > 0 && h > 0 && dw > 0 && dh > 0) {
            sx = static_cast<float>(dw) / static_cast<float>(w);
            sy = static_cast<float>(dh) / static_cast<float>(h);
        }
    }
    return {static_cast<float>(x) * sx, static_cast<float>(_screenHeight) - static_cast<float>(y) * sy};
}

// SDL gives window fingers as fractions from 0 to 1 with y growing downwards: (0.25, 0.25) on a
// 1920x1080 screen is (480, 810).
Vec2 Input::FingerPixels(float x, float y) const {
    return {x * static_cast<float>(_screenWidth), (1.0f - y) * static_cast<float>(_screenHeight)};
}

void Input::OpenPad(int deviceIndex) {
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) {
        Log::Error(std::string("Could not open game controller: ") + SDL_GetError());
        return;
    }
    // The device index is only valid for opening; later SDL events name the pad by its instance
    // id, so that is the key of _pads.
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    Pad& pad = _pads[id];
    if (pad.handle && pad.handle != handle) SDL_GameControllerClose(pad.handle);
    pad.handle = handle;
    // Queued too, so a recording shows the pad from this frame on.
    InputEvent added{};
    added.kind = InputEvent::Kind::PadAdded;
    added.pad = id;
    _queue.push_back(added);
}

void Input::HandleEvent(const SDL_Event& event) {
    InputEvent q{};
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped here, which also keeps it out of AppliedEvents.
            if (event.key.repeat) return;
            q.kind = event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
            q.key = event.key.keysym.sym;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches come again as fingers; count them once.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            q.kind = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
            q.pointerId = MousePointerId;
            q.position = MousePixels(event.button.windowID, event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            q.kind = InputEvent::Kind::PointerMove;
            q.pointerId = MousePointerId;
            q.position = MousePixels(event.motion.windowID, event.motion.x, event.motion.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            // Mouse copies of touch events (SDL_HINT_MOUSE_TOUCH_EVENTS) are already mouse events.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            q.kind = event.type == SDL_FINGERDOWN ? InputEvent::Kind::PointerDown
                     : event.type == SDL_FINGERUP ? InputEvent::Kind::PointerUp
                                                  : InputEvent::Kind::PointerMove;
            q.pointerId = event.tfinger.fingerId;
            q.position = FingerPixels(event.tfinger.x, event.tfinger.y);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event alone `which` is a device index, not an instance id. OpenPad queues
            // its own PadAdded, so nothing more is queued here.
            OpenPad(event.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            // The handle stays open until Apply handles this event, so the pad remains readable
            // for the rest of the current frame.
            q.kind = InputEvent::Kind::PadRemoved;
            q.pad = event.cdevice.which;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            q.kind = event.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Kind::PadButtonDown : InputEvent::Kind::PadButtonUp;
            q.pad = event.cbutton.which;
            q.code = event.cbutton.button;
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
            q.kind = InputEvent::Kind::StickAxis;
            q.pad = event.caxis.which;
            q.code = event.caxis.axis;
            // The raw integer is kept, and Apply does the scaling, so live and injected events go
            // through the same conversion.
            q.value = event.caxis.value;
            break;
        default:
            return;
    }
    _queue.push_back(q);
}

void Input::ScriptKeyDown(std::string_view name) {
    SDL_Keycode key = KeyFor(name);
    // KeyFor has already logged the name; queuing SDLK_UNKNOWN would mark every unknown name as
    // pressed.
    if (key == SDLK_UNKNOWN) return;
    InputEvent q{};
    q.kind = InputEvent::Kind::KeyDown;
    q.key = key;
    _queue.push_back(q);
}

void Input::ScriptKeyUp(std::string_view name) {
    SDL_Keycode key = KeyFor(name);
    if (key == SDLK_UNKNOWN) return;
    InputEvent q{};
    q.kind = InputEvent::Kind::KeyUp;
    q.key = key;
    _queue.push_back(q);
}

// The position is taken as screen pixels from the bottom-left, without the scaling or flip that
// SDL positions get.
void Input::ScriptPointer(bool down, Vec2 pixels) {
    // Moving first means a press lands where it is aimed even if the pointer was elsewhere.
    InputEvent move{};
    move.kind = InputEvent::Kind::PointerMove;
    move.pointerId = MousePointerId;
    move.position = pixels;
    _queue.push_back(move);
    InputEvent q = move;
    q.kind = down ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
    _queue.push_back(q);
}

// Positions are converted on arrival, so events already queued keep the pixels of the previous
// size. A rejected size leaves the last valid one in place.
void Input::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Screen size " + std::to_string(width) + "x" + std::to_string(height) + " ignored; both must be positive");
        return;
    }
    _screenWidth = width;
    _screenHeight = height;
}

// Feeds two views at once: _pointerEvents records each accepted press or release of any pointer,
// while _pointerDown, _pointerUp and _pointerPosition follow only the primary one.
void Input::ApplyPointer(int64_t id, bool down, Vec2 position) {
    if (id == MousePointerId) {
        _mousePosition = position;
        if (!_primaryFinger) _pointerPosition = position;
        // A repeated press or release updates the position but produces no second event.
        if (down == _mouseHeld) return;
        _mouseHeld = down;
        _pointerEvents.push_back({id, down ? PointerPhase::Down : PointerPhase::Up, position});
        // While a finger is primary, a mouse click still appears in _pointerEvents but leaves the
        // primary flags alone.
        if (!_primaryFinger) (down ? _pointerDown : _pointerUp) = true;
        return;
    }
    if (down) {
        Finger& finger = _fingers[id];
        // The whole record is replaced, so an id that is lifted and pressed again before the next
        // frame starts afresh without its old ended mark.
        finger = Finger{position, true, false, false};
        _pointerEvents.push_back({id, PointerPhase::Down, position});
        // The first finger keeps the role: a second finger, or one landing while the mouse button
        // is held, is tracked as a touch only.
        if (!_primaryFinger && !_mouseHeld) {
            _primaryFinger = id;
            _pointerDown = true;
            _pointerPosition = position;
        }
        return;
    }
    auto it = _fingers.find(id);
    if (it == _fingers.end() || it->second.ended) return;
    it->second.position = position;
    // The finger is marked, not erased, so that Touches can report it as Ended this frame.
    it->second.ended = true;
    _pointerEvents.push_back({id, PointerPhase::Up, position});
    if (_primaryFinger == id) {
        // Fingers still down are not promoted; the primary role stays empty until a new finger
        // lands.
        _primaryFinger.reset();
        _pointerUp = true;
        _pointerPosition = position;
    }
}

void Input::Apply(const InputEvent& q) {
    switch (q.kind) {
        case InputEvent::Kind::KeyDown:
            // Only a change from released to held counts as down; a second press of a held key
            // does nothing. Releases below mirror this, so a key that wasn't held never reads as
            // up.
            if (_held.insert(q.key).second) _down.insert(q.key);
            break;
        case InputEvent::Kind::KeyUp:
            if (_held.erase(q.key)) _up.insert(q.key);
            break;
        case InputEvent::Kind::PointerDown: ApplyPointer(q.pointerId, true, q.position); break;
        case InputEvent::Kind::PointerUp: ApplyPointer(q.pointerId, false, q.position); break;
        case InputEvent::Kind::PointerMove:
            if (q.pointerId == MousePointerId) {
                _mousePosition = q.position;
                if (!_primaryFinger) _pointerPosition = q.position;
            } else if (auto it = _fingers.find(q.pointerId); it != _fingers.end() && !it->second.ended) {
                it->second.position = q.position;
                it->second.moved = true;
                if (_primaryFinger == q.pointerId) _pointerPosition = q.position;
            }
            break;
        case InputEvent::Kind::StickAxis: {
            // SDL's range is lopsided: -32768 / 32767 is slightly below -1, so it is clamped.
            float v = std::clamp(static_cast<float>(q.value) / 32767.0f, -1.0f, 1.0f);
            // Indexing creates a missing pad, which lets replayed events drive a pad that isn't
            // connected.
            Pad& pad = _pads[q.pad];
            if (q.code == SDL_CONTROLLER_AXIS_LEFTX) pad.rawStick.x = v;
            else pad.rawStick.y = -v;  // SDL's y grows downwards
            break;
        }
        case InputEvent::Kind::PadButtonDown:
            if (_pads[q.pad].held.insert(q.code).second) _pads[q.pad].down.insert(q.code);
            break;
        // `down` is left alone, so a tap within one frame still reads as pressed.
        case InputEvent::Kind::PadButtonUp: _pads[q.pad].held.erase(q.code); break;
        // The lookup itself creates the entry; an existing pad is unchanged.
        case InputEvent::Kind::PadAdded: _pads[q.pad]; break;
        case InputEvent::Kind::PadRemoved:
            if (auto it = _pads.find(q.pad); it != _pads.end()) {
                if (it->second.handle) SDL_GameControllerClose(it->second.handle);
                _pads.erase(it);
            }
            break;
    }
}

void Input::FrameStart() {
    _down.clear();
    _up.clear();
    _pointerDown = _pointerUp = false;
    _pointerEvents.clear();
    for (auto& [id, pad] : _pads) pad.down.clear();
    // Fingers that ended last frame have been reported once and go now, before new events can
    // reuse their ids.
    for (auto it = _fingers.begin(); it != _fingers.end();) {
        if (it->second.ended) {
            it = _fingers.erase(it);
        } else {
            it->second.began = it->second.moved = false;
            ++it;
        }
    }

    // Handlers may queue more (a script step); those wait for the next frame.
    _applied.clear();
    // After the swap _applied holds this frame's events for AppliedEvents until the next
    // FrameStart, and _queue is empty.
    _applied.swap(_queue);
    for (const InputEvent& q : _applied) Apply(q);

    _touches.clear();
    for (auto& [id, finger] : _fingers) {
        // Order matters: a finger that lands and lifts within one frame has both marks and reports
        // Ended, and one that lands and moves reports Began.
        TouchPhase phase = finger.ended ? TouchPhase::Ended
                           : finger.began ? TouchPhase::Began
                           : finger.moved ? TouchPhase::Moved
                                          : TouchPhase::Stationary;
        _touches.push_back({id, finger.position, phase});
    }
    // Computed after all events, so a press and release within the same frame leave it false.
    _pointerHeld = _mouseHeld || _primaryFinger.has_value();
}

}  // namespace hw
