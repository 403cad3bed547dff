#pragma once
// Plain records written as JSON: fields as keys in declared order, enumerations as numbers,
// arrays and lists as arrays. A record type T lists its fields once, for writing and reading
// alike (nlohmann's DEFINE macros do not serve ordered_json):
//     template <class Self, class Field> static void Fields(Self& self, Field&& field) {
//         field("Health", self.Health);
//         field("MaxHealth", self.MaxHealth);
//     }
// (Self is const T while the record is written.) Readers are tolerant: an absent key or a value
// of the wrong type leaves the field's default, and text that does not parse is logged and
// yields nullopt; nothing here throws.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace hw {

using Json = nlohmann::ordered_json;

// Parses text; on failure logs an error naming `what` (unless `quiet`) and returns nullopt.
std::optional<Json> ParseJson(std::string_view text, std::string_view what, bool quiet = false);

// The JSON number for a float: the shortest decimal that reads back as the same float, so
// files stay readable ("0.1", not "0.10000000149011612") and round trips are exact.
double JsonFloat(float value);

template <class T> concept JsonRecordType = requires(T& record, const T& written) {
    T::Fields(record, [](const char*, auto&) {});
    T::Fields(written, [](const char*, const auto&) {});
};

// Where in a record a value lies ("specialDoors[3].status"), built on the stack while reading
// and written out only for a fault.
struct FieldPath {
    const FieldPath* parent = nullptr;
    const char* key = nullptr;  // a field, or
    std::size_t index = 0;      // an element when key is null
    std::string Text() const;
};

// What a reader had to put right in one record. Each fault is logged as an error naming the
// record and the field (the first few of them; Finish() sums up the rest).
class RecordReport {
public:
    static constexpr int LoggedFaults = 8;

    // A quiet report counts its faults and logs none (a record already reported once).
    explicit RecordReport(std::string what, bool quiet = false) : _what(std::move(what)), _quiet(quiet) {}
    void Fault(const FieldPath* at, std::string_view field, std::string_view problem);
    void Fault(std::string_view problem) { Fault(nullptr, {}, problem); }
    // Logs the faults that were not logged one by one.
    void Finish() const;
    int Faults() const { return _faults; }
    const std::string& What() const { return _what; }

private:
    std::string _what;
    bool _quiet = false;
    int _faults = 0;
};

// The checks a record runs on itself once it was read: a record type with a member
//     void Check(RecordCheck& check)
// has it called (nested records first), and puts right what is out of range there.
class RecordCheck {
public:
    RecordCheck(RecordReport& report, const FieldPath* at) : _report(report), _at(at) {}

    // Keeps a value within [min, max]; else reports it and uses the fallback.
    template <class I> void Range(const char* field, I& value, I min, I max, I fallback) {
        if (value >= min && value <= max) return;
        Fault(field, std::to_string(value) + " is outside " + std::to_string(min) + " to " + std::to_string(max) +
                         "; using " + std::to_string(fallback));
        value = fallback;
    }
    // Keeps an enumeration value the game knows; else reports it and uses the fallback.
    template <class E> void Known(const char* field, E& value, bool known, E fallback) {
        if (known) return;
        Fault(field, std::to_string(static_cast<long long>(value)) + " is not a known value; using " +
                         std::to_string(static_cast<long long>(fallback)));
        value = fallback;
    }
    void Fault(std::string_view field, std::string_view problem) { _report.Fault(_at, field, problem); }

private:
    RecordReport& _report;
    const FieldPath* _at;
};

namespace detail {
template <class T> struct IsVector : std::false_type {};
template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T> struct IsArray : std::false_type {};
template <class E, std::size_t N> struct IsArray<std::array<E, N>> : std::true_type {};
template <class T> concept SelfChecking = requires(T& record, RecordCheck& check) { record.Check(check); };

// The report and the place of the value being read.
struct Reading {
    RecordReport* report = nullptr;
    const FieldPath* at = nullptr;
    void Fault(std::string_view problem) const {
        if (report) report->Fault(at, {}, problem);
    }
};

// Reads j into value; returns false (value untouched or partly filled) on a type mismatch.
template <class T> bool ReadValue(const Json& j, T& value, const Reading& reading);

template <class T> void WriteValue(Json& j, const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        j = value;
    } else if constexpr (std::is_enum_v<T>) {
        j = static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        j = std::is_same_v<T, float> ? JsonFloat(static_cast<float>(value)) : static_cast<double>(value);
    } else if constexpr (std::is_integral_v<T>) {
        j = value;
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        j = Json::array();
        for (const auto& element : value) {
            Json item;
            WriteValue(item, static_cast<const typename T::value_type&>(element));
            j.push_back(std::move(item));
        }
    } else {
        static_assert(JsonRecordType<T>, "a record written as JSON lists its Fields");
        j = Json::object();
        T::Fields(value, [&j](const char* key, const auto& field) {
            Json item;
            WriteValue(item, field);
            j[key] = std::move(item);
        });
    }
}

template <class I> bool ReadInteger(const Json& j, I& value) {
    if (!j.is_number_integer()) return false;
    if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return false;
        value = static_cast<I>(v);
        return true;
    }
    auto v = j.get<std::int64_t>();
    if constexpr (std::is_signed_v<I>) {
        if (v < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
            v > static_cast<std::int64_t>(std::numeric_limits<I>::max()))
            return false;
    } else {
        if (v < 0 || static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
            return false;
    }
    value = static_cast<I>(v);
    return true;
}

template <class T> const char* Expected() {
    if constexpr (std::is_same_v<T, bool>) return "true or false";
    else if constexpr (std::is_same_v<T, std::string>) return "a text";
    else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) return "a whole number that fits";
    else if constexpr (std::is_floating_point_v<T>) return "a number that fits";
    else if constexpr (IsVector<T>::value || IsArray<T>::value) return "an array";
    else return "an object";
}

template <class T> bool ReadValue(const Json& j, T& value, const Reading& reading) {
    bool read = false;
    if constexpr (std::is_same_v<T, bool>) {
        if ((read = j.is_boolean())) value = j.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if ((read = j.is_string())) value = j.get<std::string>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if ((read = ReadInteger(j, raw))) value = static_cast<T>(raw);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (j.is_number()) {
            // A number beyond the field's range does not fit it (and narrowing it is undefined);
            // one that rounds to the largest value, as written for it, does.
            double number = j.get<double>();
            read = true;
            if constexpr (sizeof(T) < sizeof(double)) {
                constexpr T max = std::numeric_limits<T>::max();
                const double limit = static_cast<double>(max) + static_cast<double>(max - std::nextafter(max, T(0))) / 2;
                read = std::fabs(number) < limit;
            }
            if (read) value = static_cast<T>(number);
        }
    } else if constexpr (std::is_integral_v<T>) {
        read = ReadInteger(j, value);
    } else if constexpr (IsVector<T>::value) {
        if ((read = j.is_array())) {
            // An element of the wrong type becomes a default element, so positions stay aligned.
            T result;
            result.reserve(j.size());
            std::size_t index = 0;
            for (const auto& item : j) {
                FieldPath at{reading.at, nullptr, index++};
                typename T::value_type element{};
                ReadValue(item, element, Reading{reading.report, &at});
                result.push_back(std::move(element));
            }
            value = std::move(result);
        }
    } else if constexpr (IsArray<T>::value) {
        if ((read = j.is_array())) {
            if (j.size() != value.size())
                reading.Fault("has " + std::to_string(j.size()) + " entries, not " + std::to_string(value.size()) +
                              "; the missing ones keep their defaults, extra ones are ignored");
            std::size_t count = std::min(j.size(), value.size());
            for (std::size_t i = 0; i < count; ++i) {
                FieldPath at{reading.at, nullptr, i};
                ReadValue(j[i], value[i], Reading{reading.report, &at});
            }
        }
    } else {
        static_assert(JsonRecordType<T>, "a record read from JSON lists its Fields");
        if ((read = j.is_object())) {
            // Absent keys inside keep the defaults the field already holds.
            T record = value;
            T::Fields(record, [&j, &reading](const char* key, auto& field) {
                auto it = j.find(key);
                if (it == j.end()) return;
                FieldPath at{reading.at, key, 0};
                auto copy = field;
                if (ReadValue(*it, copy, Reading{reading.report, &at})) field = std::move(copy);
            });
            if constexpr (SelfChecking<T>) {
                if (reading.report) {
                    RecordCheck check(*reading.report, reading.at);
                    record.Check(check);
                }
            }
            value = std::move(record);
        }
    }
    if (!read) reading.Fault(std::string("is not ") + Expected<T>() + "; keeping its default");
    return read;
}
}  // namespace detail

// Reads j[key] into field. Absent key or wrong type: field keeps its default. Enums read from
// numbers; vectors, std::array, nested records, strings, bools, ints and floats are supported.
template <class T> void ReadField(const Json& j, const char* key, T& field) {
    if (!j.is_object()) return;
    auto it = j.find(key);
    if (it == j.end()) return;
    T value = field;
    if (detail::ReadValue(*it, value, detail::Reading{})) field = std::move(value);
}

// Writes field as j[key]: enums as numbers, floats in their shortest exact form, records
// through their Fields. Keys keep the order in which they are written.
template <class T> void WriteField(Json& j, const char* key, const T& field) {
    Json value;
    detail::WriteValue(value, field);
    j[key] = std::move(value);
}

// The record as compact JSON text, keys in declared order.
template <class T> std::string ToJsonText(const T& record) {
    Json j;
    detail::WriteValue(j, record);
    return j.dump();
}

// A record read from text, and how many faults the reader put right on the way (each logged).
template <class T> struct JsonRead {
    std::optional<T> record;  // none when the text is not a JSON object at all
    int faults = 0;
};

// Reads a record from text: what does not parse, or is not an object, is logged as an error
// naming `what` and yields no record; within one, a value of the wrong type keeps its field's
// default and a value out of its range takes the record's fallback, each logged and counted.
// Quiet: the same, counted but not logged.
template <class T> JsonRead<T> ReadJsonRecord(std::string_view text, std::string_view what, bool quiet = false) {
    JsonRead<T> read;
    RecordReport report{std::string(what), quiet};
    auto j = ParseJson(text, what, quiet);
    if (!j) {
        read.faults = 1;
        return read;
    }
    T record{};
    if (!j->is_object()) {
        report.Fault("not a JSON object");
        read.faults = report.Faults();
        return read;
    }
    detail::ReadValue(*j, record, detail::Reading{&report, nullptr});
    report.Finish();
    read.record = std::move(record);
    read.faults = report.Faults();
    return read;
}

// The record alone: none for text that is not a record; faults within it are logged.
template <class T> std::optional<T> FromJsonText(std::string_view text, std::string_view what) {
    return ReadJsonRecord<T>(text, what).record;
}

}  // namespace hw
