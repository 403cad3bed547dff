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

// Parses text; on failure logs an error naming `what` and returns nullopt.
std::optional<Json> ParseJson(std::string_view text, std::string_view what);

// The JSON number for a float: the shortest decimal that reads back as the same float, so
// files stay readable ("0.1", not "0.10000000149011612") and round trips are exact.
double JsonFloat(float value);

template <class T> concept JsonRecordType = requires(T& record, const T& written) {
    T::Fields(record, [](const char*, auto&) {});
    T::Fields(written, [](const char*, const auto&) {});
};

template <class T> void ReadField(const Json& j, const char* key, T& field);
template <class T> void WriteField(Json& j, const char* key, const T& field);

namespace detail {
template <class T> struct IsVector : std::false_type {};
template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T> struct IsArray : std::false_type {};
template <class E, std::size_t N> struct IsArray<std::array<E, N>> : std::true_type {};

// Reads j into value; returns false (value untouched or partly filled) on a type mismatch.
template <class T> bool ReadValue(const Json& j, T& value);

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
        T::Fields(value, [&j](const char* key, const auto& field) { WriteField(j, key, field); });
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

template <class T> bool ReadValue(const Json& j, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        value = j.get<bool>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        value = j.get<std::string>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(j, raw)) return false;
        value = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return false;
        // A number beyond the field's range does not fit it (and narrowing it is undefined);
        // one that rounds to the largest value, as written for it, does.
        double number = j.get<double>();
        if constexpr (sizeof(T) < sizeof(double)) {
            constexpr T max = std::numeric_limits<T>::max();
            const double limit = static_cast<double>(max) + static_cast<double>(max - std::nextafter(max, T(0))) / 2;
            if (!(std::fabs(number) < limit)) return false;
        }
        value = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(j, value);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return false;
        // An element of the wrong type becomes a default element, so positions stay aligned.
        T result;
        result.reserve(j.size());
        for (const auto& item : j) {
            typename T::value_type element{};
            ReadValue(item, element);
            result.push_back(std::move(element));
        }
        value = std::move(result);
        return true;
    } else if constexpr (IsArray<T>::value) {
        if (!j.is_array()) return false;
        std::size_t count = std::min(j.size(), value.size());
        for (std::size_t i = 0; i < count; ++i) ReadValue(j[i], value[i]);
        return true;
    } else {
        static_assert(JsonRecordType<T>, "a record read from JSON lists its Fields");
        if (!j.is_object()) return false;
        // Absent keys inside keep the defaults the field already holds.
        T record = value;
        T::Fields(record, [&j](const char* key, auto& field) { ReadField(j, key, field); });
        value = std::move(record);
        return true;
    }
}
}  // namespace detail

// Reads j[key] into field. Absent key or wrong type: field keeps its default. Enums read from
// numbers; vectors, std::array, nested records, strings, bools, ints and floats are supported.
template <class T> void ReadField(const Json& j, const char* key, T& field) {
    if (!j.is_object()) return;
    auto it = j.find(key);
    if (it == j.end()) return;
    T value = field;
    if (detail::ReadValue(*it, value)) field = std::move(value);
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

namespace detail {
void LogNotAnObject(std::string_view what);
}

// Unparsable text or a non-object is logged as an error and yields nullopt.
template <class T> std::optional<T> FromJsonText(std::string_view text, std::string_view what) {
    auto j = ParseJson(text, what);
    if (!j) return std::nullopt;
    if (!j->is_object()) {
        detail::LogNotAnObject(what);
        return std::nullopt;
    }
    T record{};
    detail::ReadValue(*j, record);
    return record;
}

}  // namespace hw
