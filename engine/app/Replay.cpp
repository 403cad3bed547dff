/*
 * Turns a run's inputs into a replay file and back, and drives a run from one. ReplayWriter puts
 * down a header, then one line per frame with only what changed or happened, then an end;
 * ReadReplay checks that text and fills the gaps, so that a ReplayFrame stands on its own.
 * ReplayPlayer feeds the frames to the runtime: BeforeFrame applies the frame at _next, AfterFrame
 * moves _next on and compares state hashes, and CheckEnd gives the closing verdict. Writer and
 * reader must agree on the event tags, the starting values taken from the settings and the line
 * layout that ParseTolerant relies on.
 */
#include "engine/app/Replay.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <sstream>

#include "engine/app/Options.h"
#include "engine/app/StateHash.h"
#include "engine/core/JsonNesting.h"

namespace hw {

namespace {
using nlohmann::json;
using Kind = InputEvent::Kind;

const char* const c_Format = "hatchworks-replay";
constexpr int c_Version = 1;

// The inverse of EventFrom: a tag changed here must change there too, or the reader refuses the
// file. A kind outside the switch gives an empty array, which EventFrom rejects.
json EventJson(const InputEvent& e) {
    auto pointer = [&](const char* tag) { return json::array({tag, e.pointerId, e.position.x, e.position.y}); };
    switch (e.kind) {
        case Kind::KeyDown: return json::array({"kd", e.key});
        case Kind::KeyUp: return json::array({"ku", e.key});
        case Kind::PointerDown: return pointer("pd");
        case Kind::PointerUp: return pointer("pu");
        case Kind::PointerMove: return pointer("pm");
        case Kind::StickAxis: return json::array({"axis", e.pad, e.code, e.value});
        case Kind::PadButtonDown: return json::array({"bd", e.pad, e.code});
        case Kind::PadButtonUp: return json::array({"bu", e.pad, e.code});
        case Kind::PadRemoved: return json::array({"pad-", e.pad});
        case Kind::PadAdded: return json::array({"pad+", e.pad});
    }
    return json::array();
}

bool IsNumber(const json& j) { return j.is_number() && std::isfinite(j.get<double>()); }
// A number that is an int, or a float within [min, max]: read without overflow.
bool IntIn(const json& j, int64_t min, int64_t max) {
    if (j.is_number_unsigned()) return j.get<uint64_t>() <= static_cast<uint64_t>(max);
    return j.is_number_integer() && j.get<int64_t>() >= min && j.get<int64_t>() <= max;
}
bool NumberIn(const json& j, double min, double max) {
    return IsNumber(j) && j.get<double>() >= min && j.get<double>() <= max;
}
// Pointer positions are screen pixels; far beyond any screen is not a recording.
constexpr double c_MaxPixel = 1e6;
// The recorded stick is the joystick's deflection, normalised; rounding may pass 1 by a hair.
constexpr double c_MaxStick = 1.001;

// Checks type, range and element count before the values are read, since get<> throws on a wrong
// type. An unknown tag or a surplus element gives nullopt, and ReadReplay then refuses the whole
// replay.
std::optional<InputEvent> EventFrom(const json& j) {
    if (!j.is_array() || j.empty() || !j[0].is_string()) return std::nullopt;
    const std::string tag = j[0].get<std::string>();
    InputEvent e{};
    auto ints = [&](size_t count) {
        if (j.size() != count + 1) return false;
        for (size_t i = 1; i <= count; ++i)
            if (!IntIn(j[i], INT32_MIN, INT32_MAX)) return false;
        return true;
    };
    if (tag == "kd" || tag == "ku") {
        if (!ints(1) || !IntIn(j[1], INT32_MIN, INT32_MAX)) return std::nullopt;
        e.kind = tag == "kd" ? Kind::KeyDown : Kind::KeyUp;
        e.key = j[1].get<SDL_Keycode>();
    } else if (tag == "pd" || tag == "pu" || tag == "pm") {
        // Pointer events cannot use ints(): the id may need 64 bits and the positions may have
        // fractions.
        if (j.size() != 4 || !IntIn(j[1], INT64_MIN, INT64_MAX) || !NumberIn(j[2], -c_MaxPixel, c_MaxPixel) ||
            !NumberIn(j[3], -c_MaxPixel, c_MaxPixel))
            return std::nullopt;
        e.kind = tag == "pd" ? Kind::PointerDown : tag == "pu" ? Kind::PointerUp : Kind::PointerMove;
        e.pointerId = j[1].get<int64_t>();
        e.position = {j[2].get<float>(), j[3].get<float>()};
    } else if (tag == "axis") {
        if (!ints(3)) return std::nullopt;
        e.kind = Kind::StickAxis;
        e.pad = j[1].get<int>();
        e.code = j[2].get<int>();
        e.value = j[3].get<int>();
    } else if (tag == "bd" || tag == "bu") {
        if (!ints(2)) return std::nullopt;
        e.kind = tag == "bd" ? Kind::PadButtonDown : Kind::PadButtonUp;
        e.pad = j[1].get<int>();
        e.code = j[2].get<int>();
    } else if (tag == "pad+" || tag == "pad-") {
        if (!ints(1)) return std::nullopt;
        e.kind = tag == "pad+" ? Kind::PadAdded : Kind::PadRemoved;
        e.pad = j[1].get<int>();
    } else {
        return std::nullopt;
    }
    return e;
}

// Accepts 1 to 16 lower-case hex digits, so "ff" reads as 255. Sixteen digits fill exactly 64
// bits, so stoull cannot overflow and throw; the character test keeps out the signs, spaces and
// "0x" that stoull would take.
std::optional<uint64_t> HashFrom(const json& j) {
    if (!j.is_string()) return std::nullopt;
    const std::string text = j.get<std::string>();
    if (text.empty() || text.size() > 16 || text.find_first_not_of("0123456789abcdef") != std::string::npos)
        return std::nullopt;
    return std::stoull(text, nullptr, 16);
}

// A recording cut short (the game crashed) ends after a whole frame line: close it. A crash
// leaves at most a part of one line after the last whole one, so only the last few lines are
// tried: each try parses the whole text again.
json ParseTolerant(const std::string& text) {
    json j = json::parse(text, nullptr, false);
    if (!j.is_discarded()) return j;
    std::string cut = text;
    for (int tries = 0; tries < 3 && !cut.empty(); ++tries) {
        const size_t line = cut.find_last_of('\n', cut.size() - 1);
        std::string head = line == std::string::npos ? std::string() : cut.substr(0, line);
        while (!head.empty() && (head.back() == ',' || std::isspace(static_cast<unsigned char>(head.back()))))
            head.pop_back();
        if (head.empty()) break;
        // For a text cut inside frame 3, that line and the comma after frame 2 are gone by now,
        // and "]}" closes the list and the object.
        j = json::parse(head + "]}", nullptr, false);
        if (!j.is_discarded()) return j;
        // For a text cut inside the "end" line, what is left already closes the frame list with
        // "]", so only the object's brace is missing.
        j = json::parse(head + "}", nullptr, false);
        if (!j.is_discarded()) return j;
        cut = head;
    }
    return json(json::value_t::discarded);
}

// What the replay's settings may hold, as the command line takes them; a field of another type or
// out of range names itself.
std::string CheckSettings(const json& s) {
    auto bad = [](const char* key, const char* want) {
        return std::string("the replay's settings: \"") + key + "\" is not " + want;
    };
    // "dt" is the one setting that must be there. ReadReplay calls this check before it reads a
    // setting, since get<> throws on a wrong type.
    if (!s.contains("dt")) return "the replay's settings name no time step (\"dt\")";
    if (!NumberIn(s["dt"], MinFrameTime, MaxFrameTime)) return bad("dt", "a time step from 0.0001 to 1 s");
    for (const char* key : {"width", "height"})
        if (s.contains(key) && !IntIn(s[key], 1, MaxScreenSide)) return bad(key, "a size from 1 to 16384");
    // A null seed passes like a missing one; a negative or fractional one is not stored as
    // unsigned and is refused.
    if (s.contains("seed") && !s["seed"].is_null() && !s["seed"].is_number_unsigned()) return bad("seed", "a seed");
    if (s.contains("editRoom") && !IntIn(s["editRoom"], 0, INT32_MAX)) return bad("editRoom", "a room number");
    for (const char* key : {"scene", "levels"})
        if (s.contains(key) && !s[key].is_string()) return bad(key, "a text");
    if (s.contains("developer") && !s["developer"].is_boolean()) return bad("developer", "true or false");
    return {};
}

std::string TextField(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

// The checks go from the outside in: nesting, JSON, format, version, settings, frames. The first
// problem fills error and drops the whole replay, frames already read included.
std::optional<Replay> ReadReplay(const std::string& text, std::string& error) {
    // The JSON library copies nested values recursively: a hostile depth would overflow the stack.
    if (JsonNesting(text) > MaxJsonNesting) {
        error = "the replay nests deeper than " + std::to_string(MaxJsonNesting) + " levels";
        return std::nullopt;
    }
    const json j = ParseTolerant(text);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a replay (not JSON)";
        return std::nullopt;
    }
    if (TextField(j, "format") != c_Format) {
        error = "not a replay (no \"format\": \"hatchworks-replay\")";
        return std::nullopt;
    }
    // Indexing a const json object by a missing key is undefined, so contains() comes first here
    // and below. A missing version prints as null in the message.
    if (!j.contains("version") || j["version"] != c_Version) {
        error = "a replay of version " + j.value("version", json()).dump() + "; this build reads version " +
                std::to_string(c_Version);
        return std::nullopt;
    }
    Replay r;
    r.build = TextField(j, "build");
    // A missing or mistyped "settings" leaves the empty object, which CheckSettings then refuses
    // for want of a "dt"; "game" stays empty without an error.
    if (j.contains("settings") && j["settings"].is_object()) r.settings = j["settings"];
    if (j.contains("game") && j["game"].is_object()) r.game = j["game"];
    if (j.contains("hashEvery") && IntIn(j["hashEvery"], 0, INT32_MAX)) r.hashEvery = j["hashEvery"].get<int>();
    const json& s = r.settings;
    if (std::string why = CheckSettings(s); !why.empty()) {
        error = why;
        return std::nullopt;
    }
    const float dt = s["dt"].get<float>();
    if (!j.contains("frames") || !j["frames"].is_array()) {
        error = "the replay has no \"frames\"";
        return std::nullopt;
    }
    // The stick, width and height carry over from frame to frame, since the file names them only
    // on change. With settings of 1280x720 and a "screen" of [800, 600] in frame 3, frames 1 and 2
    // get 1280x720 and frame 3 onward 800x600. A size missing from the settings starts as 0, and
    // BeforeFrame then leaves the screen alone.
    std::optional<Vec2> stick;
    int width = s.contains("width") ? s["width"].get<int>() : 0;
    int height = s.contains("height") ? s["height"].get<int>() : 0;
    for (size_t i = 0; i < j["frames"].size(); ++i) {
        const json& f = j["frames"][i];
        auto bad = [&](const std::string& why) {
            error = "replay frame " + std::to_string(i + 1) + ": " + why;
            return std::nullopt;
        };
        if (!f.is_object()) return bad("not an object");
        ReplayFrame frame;
        // Unlike the stick and the screen, a time step is not carried over: a frame without "dt"
        // goes back to the settings' value.
        frame.dt = dt;
        if (f.contains("dt")) {
            // Windowed recordings keep the frame's own time step, however short; one that is no
            // time at all as a float would stall the run.
            if (!NumberIn(f["dt"], 0, MaxFrameTime) || f["dt"].get<float>() <= 0)
                return bad("a time step outside 0..1 s");
            frame.dt = f["dt"].get<float>();
        }
        if (f.contains("in")) {
            if (!f["in"].is_array()) return bad("\"in\" is not a list");
            for (const json& e : f["in"]) {
                auto event = EventFrom(e);
                if (!event) return bad("an input event it cannot read: " + e.dump().substr(0, 200));
                frame.events.push_back(*event);
            }
        }
        if (f.contains("stick")) {
            const json& v = f["stick"];
            if (v.is_null()) {
                stick.reset();
            } else if (v.is_array() && v.size() == 2 && NumberIn(v[0], -c_MaxStick, c_MaxStick) &&
                       NumberIn(v[1], -c_MaxStick, c_MaxStick)) {
                stick = Vec2{v[0].get<float>(), v[1].get<float>()};
            } else {
                return bad("\"stick\" is neither [h, v] within -1..1 nor null");
            }
        }
        if (f.contains("screen")) {
            const json& v = f["screen"];
            if (!v.is_array() || v.size() != 2 || !IntIn(v[0], 1, MaxScreenSide) || !IntIn(v[1], 1, MaxScreenSide))
                return bad("\"screen\" is not [width, height], each from 1 to 16384");
            width = v[0].get<int>();
            height = v[1].get<int>();
        }
        for (auto [key, list] : {std::pair{"waits", &frame.voicesWaiting}, std::pair{"starts", &frame.voicesStarted}}) {
            if (!f.contains(key)) continue;
            if (!f[key].is_array()) return bad(std::string("\"") + key + "\" is not a list");
            for (const json& v : f[key]) {
                if (!v.is_number_unsigned() || v.get<uint64_t>() > std::numeric_limits<VoiceId>::max())
                    return bad("a voice that is not a number");
                list->push_back(v.get<VoiceId>());
            }
        }
        if (f.contains("hash")) {
            frame.hash = HashFrom(f["hash"]);
            if (!frame.hash) return bad("a hash that is not hex");
        }
        frame.stick = stick;
        frame.screenWidth = width;
        frame.screenHeight = height;
        r.frames.push_back(std::move(frame));
    }
    if (j.contains("end") && j["end"].is_object()) {
        const json& end = j["end"];
        if (end.contains("scene") && end["scene"].is_string()) r.endScene = end["scene"].get<std::string>();
        if (end.contains("hash")) r.endHash = HashFrom(end["hash"]);
    }
    return r;
}

bool ReplayWriter::Open(const std::string& path, const Replay& header, std::string& error) {
    // Owner-only, as the dumps: the replay holds the saved game it started from.
    std::string why;
    if (!_out.Open(path, why)) {
        error = "cannot write replay file '" + path + "': " + why;
        return false;
    }
    // These are the values Write compares frames against. ReadReplay starts from the same
    // settings, so whatever a frame leaves out reads back the same.
    _dt = header.settings.value("dt", 0.0f);
    _width = header.settings.value("width", 0);
    _height = header.settings.value("height", 0);
    nlohmann::ordered_json head = {{"format", c_Format},          {"version", c_Version},
                                   {"build", header.build},       {"settings", header.settings},
                                   {"game", header.game},         {"hashEvery", header.hashEvery}};
    std::string text = head.dump();
    text.pop_back();  // the closing brace: the frames follow
    // Ends on a newline so that each frame begins a line, which ParseTolerant needs to cut off a
    // broken one.
    text += ",\n\"frames\": [\n";
    _out.Write(text, why);
    return true;
}

void ReplayWriter::Write(const ReplayFrame& frame) {
    if (!_out.IsOpen()) return;
    json f = json::object();
    // Compared with the settings' dt, not the last frame's, as _dt never changes here: at a base
    // of 1/60, one frame of 1/30 names its step and the next at 1/60 names none.
    if (frame.dt != _dt) f["dt"] = frame.dt;
    if (!frame.events.empty()) {
        json in = json::array();
        for (const InputEvent& e : frame.events) in.push_back(EventJson(e));
        f["in"] = std::move(in);
    }
    // The second half runs only when both sticks are set or neither is, so a set frame.stick means
    // that _stick holds a value too.
    const bool stickChanged = frame.stick.has_value() != _stick.has_value() ||
                              (frame.stick && (frame.stick->x != _stick->x || frame.stick->y != _stick->y));
    if (stickChanged) f["stick"] = frame.stick ? json::array({frame.stick->x, frame.stick->y}) : json();
    _stick = frame.stick;
    if (frame.screenWidth != _width || frame.screenHeight != _height) {
        f["screen"] = json::array({frame.screenWidth, frame.screenHeight});
        _width = frame.screenWidth;
        _height = frame.screenHeight;
    }
    if (!frame.voicesWaiting.empty()) f["waits"] = frame.voicesWaiting;
    if (!frame.voicesStarted.empty()) f["starts"] = frame.voicesStarted;
    if (frame.hash) f["hash"] = HashText(*frame.hash);
    // Each frame goes to the file as it is written, so that a crash leaves every frame before it.
    std::string ignored;
    // The comma goes in front of every frame but the first, so none is left dangling before the
    // closing bracket. dump() without an indent keeps a frame on one line.
    _out.Write((_first ? "" : ",\n") + f.dump(), ignored);
    _first = false;
}

// Must come after the last Write, since it closes the frame list and the whole object.
void ReplayWriter::Finish(int64_t frames, const std::string& scene, uint64_t hash) {
    if (!_out.IsOpen()) return;
    const json end = {{"frames", frames}, {"scene", scene}, {"hash", HashText(hash)}};
    std::string ignored;
    _out.Write("\n],\n\"end\": " + end.dump() + "}\n", ignored);
}

ReplayPlayer::ReplayPlayer(Replay replay, Runtime& runtime, std::string thisBuild)
    : _replay(std::move(replay)), _runtime(runtime), _thisBuild(std::move(thisBuild)) {
    // Gathers the voice lists of the whole recording up front. WaitsAtStart then answers for a
    // voice whatever the frame, while StartsNow needs the frame index; a voice listed twice keeps
    // its last start.
    for (size_t i = 0; i < _replay.frames.size(); ++i) {
        for (VoiceId voice : _replay.frames[i].voicesWaiting) _voicesWaiting.insert(voice);
        for (VoiceId voice : _replay.frames[i].voicesStarted) _voiceStarts[voice] = i;
    }
}

// Applies the frame but leaves _next alone, so that FrameDt and StartsNow speak of the same frame
// until AfterFrame runs.
void ReplayPlayer::BeforeFrame(ScriptTarget& input) {
    if (Finished()) return;
    const ReplayFrame& f = _replay.frames[_next];
    Input& in = _runtime.Service<Input>();
    if (f.screenWidth > 0 && f.screenHeight > 0 &&
        (in.ScreenWidth() != f.screenWidth || in.ScreenHeight() != f.screenHeight))
        in.SetScreenSize(f.screenWidth, f.screenHeight);
    // Comes after the resize, because recorded pointer positions are pixels of the frame's own
    // screen.
    for (const InputEvent& e : f.events) in.Inject(e);
    input.Stick(f.stick);
}

float ReplayPlayer::FrameDt() const {
    return _next < _replay.frames.size() ? _replay.frames[_next].dt : _replay.settings.value("dt", 1.0f / 60.0f);
}

bool ReplayPlayer::StartsNow(VoiceId voice) {
    // A voice still waiting when the recording ended waits to the end here too.
    auto it = _voiceStarts.find(voice);
    // _next is the 0-based index of the running frame: a start recorded at index 4 is refused
    // while _next is 0 to 3 and granted from 4 on.
    return it != _voiceStarts.end() && _next >= it->second;
}

// Naming the last match narrows the search: with a match at frame 120 and a failure at 180, the
// states parted somewhere in frames 121 to 180.
std::string ReplayPlayer::Diverged(int64_t frame, uint64_t recorded, uint64_t now) const {
    std::string text = "replay diverged at frame " + std::to_string(frame) + ": the recorded state " + HashText(recorded) +
                       ", this run " + HashText(now) + " (scene " + _runtime.ActiveSceneName() + "; it matched at " +
                       (_lastMatch > 0 ? "frame " + std::to_string(_lastMatch) : "the start") + ")";
    if (!_replay.build.empty() && _replay.build != _thisBuild)
        text += "; it was recorded by another build (" + _replay.build + ", this is " + _thisBuild + ")";
    return text;
}

void ReplayPlayer::AfterFrame() {
    if (Finished()) return;
    const ReplayFrame& f = _replay.frames[_next];
    // Moves on before comparing, so _next is now the 1-based number of the frame just run: index
    // 59 is reported as frame 60.
    ++_next;
    if (!f.hash) return;
    const uint64_t now = HashState(_runtime);
    if (now != *f.hash)
        _failure = Diverged(static_cast<int64_t>(_next), *f.hash, now);
    else
        _lastMatch = static_cast<int64_t>(_next);
}

void ReplayPlayer::CheckEnd() {
    if (Failed()) return;
    const int64_t frames = static_cast<int64_t>(_replay.frames.size());
    if (!_replay.endHash) {
        _summary = "replay: played all " + std::to_string(frames) +
                   " recorded frames; the recording has no end (the recorded run did not finish)";
        return;
    }
    // Covers the frames after the last hashed one: with a hash every 60 frames and 150 frames in
    // all, frames 121 to 150 are checked only here.
    const uint64_t now = HashState(_runtime);
    if (now != *_replay.endHash) {
        _failure = Diverged(frames, *_replay.endHash, now);
        return;
    }
    _summary = "replay: the same state at the end, frame " + std::to_string(frames) + ", scene " +
               _runtime.ActiveSceneName() + ", hash " + HashText(now);
}

std::string ThisBuildId() {
    std::ifstream in("/proc/self/exe", std::ios::binary);
    if (!in) return "unknown";
    StateHasher h;
    char buffer[1 << 16];
    while (in) {
        in.read(buffer, sizeof buffer);
        // The last read comes up short and sets the stream's fail state, yet gcount() still tells
        // its bytes: an executable of 150,000 bytes is hashed as 65,536, 65,536 and 18,928.
        h.Bytes(buffer, static_cast<size_t>(in.gcount()));
    }
    return HashText(h.Value());
}

}  // namespace hw
