/*
 * Reads a level file in its strict form with a streaming JSON parser, filling the LevelData
 * without building a document tree first. The parser calls Reader token by token: a key picks the
 * slot, the value after it fills that slot, and _depth and _list tell whether the key belongs to
 * the level, a cell or a door. A callback that returns false stops the parse, as an unknown key or
 * a value of the wrong kind does. The finished level must then pass the record's own checks;
 * otherwise the caller gets nothing and no reason.
 */
#include "game/level/PlainLevelReader.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace hw {

namespace {

// Which value the next number, bool or array fills; None gives up on any.
enum class Slot { None, Cells, Doors, Width, HideActiveObjects, Theme, SizeType, Type, Rotation, Direction, Status };

// The editor's form has three levels: the level, its two lists, their entries.
class Reader : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit Reader(LevelData& level) : _level(level) {}

    bool null() override { return false; }
    bool boolean(bool value) override {
        if (_slot != Slot::HideActiveObjects) return false;
        _level.hideActiveObjects = value;
        return Filled();
    }
    bool number_integer(number_integer_t value) override { return Number(value); }
    // The JSON library reports numbers without a minus sign here and negative ones to
    // number_integer. The limit is tested before the cast, since a value beyond the signed 64-bit
    // range could turn into a small negative number and be accepted.
    bool number_unsigned(number_unsigned_t value) override {
        if (value > static_cast<number_unsigned_t>(std::numeric_limits<std::int32_t>::max())) return false;
        return Number(static_cast<number_integer_t>(value));
    }
    bool number_float(number_float_t, const string_t&) override { return false; }
    bool string(string_t&) override { return false; }
    bool binary(binary_t&) override { return false; }

    // Depth 0 is before the level object, 1 inside it, 2 inside a list and 3 inside an entry, so
    // an object may open only at 0 or 2.
    bool start_object(std::size_t) override {
        if (_depth == 0) return Enter();
        if (_depth != 2) return false;
        if (_list == Slot::Cells) _level.cells.emplace_back();
        else _level.doors.emplace_back();
        return Enter();
    }
    bool end_object() override {
        --_depth;
        return Filled();
    }
    bool start_array(std::size_t) override {
        if (_depth != 1 || (_slot != Slot::Cells && _slot != Slot::Doors)) return false;
        // A list given twice is read from its last form, as the record reader does.
        _list = _slot;
        if (_list == Slot::Cells) _level.cells.clear();
        else _level.doors.clear();
        return Enter();
    }
    bool end_array() override {
        --_depth;
        return Filled();
    }
    bool key(string_t& key) override {
        // Depth 1 is tested first because _list keeps its value after its array closes; a key met
        // deeper belongs to an entry of that list.
        _slot = _depth == 1 ? LevelKey(key) : _list == Slot::Cells ? CellKey(key) : DoorKey(key);
        return _slot != Slot::None;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    static Slot LevelKey(const std::string& key) {
        if (key == "cells") return Slot::Cells;
        if (key == "doors") return Slot::Doors;
        if (key == "width") return Slot::Width;
        if (key == "hideActiveObjects") return Slot::HideActiveObjects;
        if (key == "theme") return Slot::Theme;
        if (key == "SizeType") return Slot::SizeType;
        return Slot::None;
    }
    static Slot CellKey(const std::string& key) {
        if (key == "type") return Slot::Type;
        if (key == "rotation") return Slot::Rotation;
        return Slot::None;
    }
    static Slot DoorKey(const std::string& key) {
        if (key == "direction") return Slot::Direction;
        if (key == "status") return Slot::Status;
        return Slot::None;
    }

    bool Enter() {
        ++_depth;
        _slot = Slot::None;
        return true;
    }
    // A value was read; the next one needs its key first.
    bool Filled() {
        _slot = Slot::None;
        return true;
    }
    bool Number(number_integer_t value) {
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
            return false;
        const auto number = static_cast<std::int32_t>(value);
        switch (_slot) {
            case Slot::Width: _level.width = number; break;
            case Slot::Theme: _level.theme = static_cast<LevelTheme>(number); break;
            case Slot::SizeType: _level.SizeType = static_cast<LevelSizeType>(number); break;
            // There is a last cell here: a cell key is met only inside an entry, and start_object
            // has already appended that entry.
            case Slot::Type: _level.cells.back().type = static_cast<LevelObjectType>(number); break;
            case Slot::Rotation: _level.cells.back().rotation = number; break;
            case Slot::Direction: _level.doors.back().direction = static_cast<Direction>(number); break;
            case Slot::Status: _level.doors.back().status = static_cast<DoorStatus>(number); break;
            // Covers a number with no key before it and one given to a list or to the bool.
            default: return false;
        }
        return Filled();
    }

    LevelData& _level;
    int _depth = 0;
    Slot _slot = Slot::None;
    Slot _list = Slot::None;  // the list whose entries are being read
};

// Whether the record's own checks find nothing to put right (they would report it).
bool PassesChecks(LevelData& level) {
    RecordReport report{"level", true};
    RecordCheck check(report, nullptr);
    for (LevelCell& cell : level.cells) cell.Check(check);
    for (LevelDoor& door : level.doors) door.Check(check);
    level.Check(check);
    // The checks may alter the level, but a level with any fault is discarded by the caller, so
    // those changes go no further.
    return report.Faults() == 0;
}

}  // namespace

std::optional<LevelData> ReadPlainLevel(std::string_view text) {
    LevelData level;
    Reader reader(level);
    // Malformed text ends as none, whether the parser returns false or the library throws.
    try {
        if (!nlohmann::json::sax_parse(text.begin(), text.end(), &reader)) return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    if (!PassesChecks(level)) return std::nullopt;
    return level;
}

}  // namespace hw
