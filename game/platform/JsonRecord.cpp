#include "game/platform/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"

namespace hw {

namespace {
// Builds the same value as Json::parse, but gives each object and array its room once, when it
// is complete: an ordered object grown member by member reallocated and moved its members,
// which was half the cost of reading a level file.
class SizedBuilder : public nlohmann::json_sax<Json> {
public:
    Json Take() { return std::move(_root); }
    const std::string& Error() const { return _error; }

    bool null() override { return Add(Json(nullptr)); }
    bool boolean(bool value) override { return Add(Json(value)); }
    bool number_integer(number_integer_t value) override { return Add(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Add(Json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Add(Json(value)); }
    bool string(string_t& value) override { return Add(Json(std::move(value))); }
    bool binary(binary_t& value) override { return Add(Json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return Open(true); }
    bool key(string_t& key) override {
        _open[_depth - 1].key = std::move(key);
        return true;
    }
    bool end_object() override {
        Frame& frame = _open[--_depth];
        Json object(Json::value_t::object);
        auto& members = object.get_ref<Json::object_t&>();
        members.reserve(frame.members.size());
        for (auto& [key, value] : frame.members) members.emplace_back(std::move(key), std::move(value));
        frame.members.clear();
        return Add(std::move(object));
    }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override {
        Frame& frame = _open[--_depth];
        Json array(Json::value_t::array);
        auto& elements = array.get_ref<Json::array_t&>();
        elements.reserve(frame.elements.size());
        for (Json& element : frame.elements) elements.push_back(std::move(element));
        frame.elements.clear();
        return Add(std::move(array));
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        _error = e.what();
        return false;
    }

private:
    struct Frame {
        bool object = false;
        std::string key;
        std::vector<std::pair<std::string, Json>> members;
        std::vector<Json> elements;
    };

    bool Open(bool object) {
        if (_depth == _open.size()) _open.emplace_back();
        _open[_depth++].object = object;
        return true;
    }
    bool Add(Json value) {
        if (_depth == 0) {
            _root = std::move(value);
            return true;
        }
        Frame& frame = _open[_depth - 1];
        if (!frame.object) {
            frame.elements.push_back(std::move(value));
            return true;
        }
        // A repeated key keeps its first place and takes the last value, as the parser does.
        for (auto& member : frame.members)
            if (member.first == frame.key) {
                member.second = std::move(value);
                return true;
            }
        frame.members.emplace_back(std::move(frame.key), std::move(value));
        return true;
    }

    Json _root;
    std::vector<Frame> _open;  // the objects and arrays being read, outermost first
    std::size_t _depth = 0;
    std::string _error;
};
}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string_view what, bool quiet) {
    if (JsonNesting(text) > MaxJsonNesting) {
        if (!quiet)
            Log::Error("Can't parse " + std::string(what) + ": it nests deeper than " + std::to_string(MaxJsonNesting) +
                   " levels");
        return std::nullopt;
    }
    try {
        SizedBuilder builder;
        if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
            if (!quiet) Log::Error("Can't parse " + std::string(what) + ": " + builder.Error());
            return std::nullopt;
        }
        return builder.Take();
    } catch (const nlohmann::json::exception& e) {
        if (!quiet) Log::Error("Can't parse " + std::string(what) + ": " + e.what());
        return std::nullopt;
    }
}

double JsonFloat(float value) {
    // JSON has no NaN or infinity; nlohmann writes those as null, which reads back as the default.
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    if (error != std::errc()) return static_cast<double>(value);
    *end = '\0';
    // Readers parse to double and then narrow; keep the exact value if that would not
    // come back as the same float.
    double shortest = std::strtod(buffer, nullptr);
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

std::string FieldPath::Text() const {
    std::string text = parent ? parent->Text() : std::string();
    if (key) {
        if (!text.empty()) text += '.';
        text += key;
    } else {
        text += '[' + std::to_string(index) + ']';
    }
    return text;
}

void RecordReport::Fault(const FieldPath* at, std::string_view field, std::string_view problem) {
    if (++_faults > LoggedFaults || _quiet) return;
    std::string where = at ? at->Text() : std::string();
    if (!field.empty()) {
        if (!where.empty()) where += '.';
        where.append(field);
    }
    Log::Error("Can't read " + _what + " as it is: " + (where.empty() ? "" : where + " ") + std::string(problem));
}

void RecordReport::Finish() const {
    if (_faults > LoggedFaults && !_quiet)
        Log::Error("Can't read " + _what + " as it is: " + std::to_string(_faults - LoggedFaults) + " more faults");
}

}  // namespace hw
