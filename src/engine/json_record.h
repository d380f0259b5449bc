// JSON records: one field-list macro per record type gives compact JSON with the keys in
// declaration order (base fields first), and reading that fills only the keys present.
//
//   struct GMUserData {
//       std::string mPlayerId;
//       int mLevel = 1;
//       ZV_JSON_RECORD(GMUserData, mPlayerId, mLevel)
//   };
//   class NetIntValue : public NetValue {
//       int value = 0;
//       ZV_JSON_RECORD_DERIVED(NetIntValue, NetValue, value)
//   };
//
// The macro goes inside the class (private fields work); it defines hidden friends.
// Members may be strings, bools, integers, enums (as integers), floats, std::vector of any
// of these, other records, and json::RawJson. Maps are not members.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/json_record_raw_json.h"
#include "engine/json_record_reader.h"
#include "engine/json_record_writer.h"

namespace engine {
namespace json {

template <typename T>
concept Record = requires(Writer& writer, Reader& reader, const T& in, T& out) {
    ZvJsonWriteFields(writer, in);
    { ZvJsonReadField(reader, std::string_view{}, out) } -> std::same_as<FieldResult>;
};

// Every overload is declared before any is defined, so that arrays and records of any
// member type find each other.
inline void WriteValue(Writer& writer, const std::string& value);
inline void WriteValue(Writer& writer, bool value);
template <std::integral T>
void WriteValue(Writer& writer, T value);
template <std::floating_point T>
void WriteValue(Writer& writer, T value);
template <typename T>
requires std::is_enum_v<T>
void WriteValue(Writer& writer, T value);
inline void WriteValue(Writer& writer, const RawJson& value);
template <typename T>
void WriteValue(Writer& writer, const std::vector<T>& values);
template <Record T>
void WriteValue(Writer& writer, const T& record);

inline bool ReadValue(Reader& reader, std::string& value);
inline bool ReadValue(Reader& reader, bool& value);
template <std::integral T>
bool ReadValue(Reader& reader, T& value);
template <std::floating_point T>
bool ReadValue(Reader& reader, T& value);
template <typename T>
requires std::is_enum_v<T>
bool ReadValue(Reader& reader, T& value);
inline bool ReadValue(Reader& reader, RawJson& value);
template <typename T>
bool ReadValue(Reader& reader, std::vector<T>& values);
template <Record T>
bool ReadValue(Reader& reader, T& record);

inline void WriteValue(Writer& writer, const std::string& value) {
    writer.String(value);
}
inline void WriteValue(Writer& writer, bool value) {
    writer.Bool(value);
}
template <std::integral T>
void WriteValue(Writer& writer, T value) {
    if constexpr (std::is_signed_v<T>) {
        writer.Int(static_cast<std::int64_t>(value));
    } else {
        writer.UInt(static_cast<std::uint64_t>(value));
    }
}
template <std::floating_point T>
void WriteValue(Writer& writer, T value) {
    if constexpr (std::is_same_v<T, float>) {
        writer.Float(value);
    } else {
        writer.Double(static_cast<double>(value));
    }
}
template <typename T>
requires std::is_enum_v<T>
void WriteValue(Writer& writer, T value) {
    WriteValue(writer, static_cast<std::underlying_type_t<T>>(value));
}
inline void WriteValue(Writer& writer, const RawJson& value) {
    writer.Raw(value.mText);
}
template <typename T>
void WriteValue(Writer& writer, const std::vector<T>& values) {
    writer.BeginArray();
    for (const T& value : values) {
        WriteValue(writer, value);
    }
    writer.EndArray();
}
template <Record T>
void WriteValue(Writer& writer, const T& record) {
    writer.BeginObject();
    ZvJsonWriteFields(writer, record);
    writer.EndObject();
}

inline bool ReadValue(Reader& reader, std::string& value) {
    return reader.ReadString(value);
}
inline bool ReadValue(Reader& reader, bool& value) {
    return reader.ReadBool(value);
}
template <std::integral T>
bool ReadValue(Reader& reader, T& value) {
    return reader.ReadInteger(value);
}
template <std::floating_point T>
bool ReadValue(Reader& reader, T& value) {
    return reader.ReadFloating(value);
}
template <typename T>
requires std::is_enum_v<T>
bool ReadValue(Reader& reader, T& value) {
    std::underlying_type_t<T> number{};
    if (!reader.ReadInteger(number)) {
        return false;
    }
    value = static_cast<T>(number);
    return true;
}
inline bool ReadValue(Reader& reader, RawJson& value) {
    return reader.ReadRaw(value.mText);
}
template <typename T>
bool ReadValue(Reader& reader, std::vector<T>& values) {
    std::vector<T> read;
    const bool ok = reader.ReadArray([&reader, &read] {
        read.emplace_back();
        return ReadValue(reader, read.back());
    });
    if (ok) {
        values = std::move(read);
    }
    return ok;
}
template <Record T>
bool ReadValue(Reader& reader, T& record) {
    return reader.ReadObject(
        [&reader, &record](std::string_view key) { return ZvJsonReadField(reader, key, record); });
}

}  // namespace json

// Compact JSON of a record (or of any member type).
template <typename T>
std::string ToJson(const T& value) {
    std::string out;
    out.reserve(256);
    json::Writer writer(out);
    json::WriteValue(writer, value);
    return out;
}

// Fills `out` from JSON text: only the keys present change, unknown keys are ignored. False
// (and `out` untouched) when the text does not parse or a member has the wrong kind.
template <typename T>
bool FromJson(std::string_view text, T& out) {
    T read = out;
    json::Reader reader(text);
    if (!json::ReadValue(reader, read) || !reader.AtEnd()) {
        return false;
    }
    out = std::move(read);
    return true;
}

}  // namespace engine

// Repeats a macro for each argument (up to 256).
#define ZV_JSON_PARENS ()
#define ZV_JSON_EXPAND(...) ZV_JSON_EXPAND4(ZV_JSON_EXPAND4(ZV_JSON_EXPAND4(ZV_JSON_EXPAND4(__VA_ARGS__))))
#define ZV_JSON_EXPAND4(...) ZV_JSON_EXPAND3(ZV_JSON_EXPAND3(ZV_JSON_EXPAND3(ZV_JSON_EXPAND3(__VA_ARGS__))))
#define ZV_JSON_EXPAND3(...) ZV_JSON_EXPAND2(ZV_JSON_EXPAND2(ZV_JSON_EXPAND2(ZV_JSON_EXPAND2(__VA_ARGS__))))
#define ZV_JSON_EXPAND2(...) ZV_JSON_EXPAND1(ZV_JSON_EXPAND1(ZV_JSON_EXPAND1(ZV_JSON_EXPAND1(__VA_ARGS__))))
#define ZV_JSON_EXPAND1(...) __VA_ARGS__
#define ZV_JSON_FOR_EACH(macro, ...) __VA_OPT__(ZV_JSON_EXPAND(ZV_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define ZV_JSON_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(ZV_JSON_FOR_EACH_AGAIN ZV_JSON_PARENS(macro, __VA_ARGS__))
#define ZV_JSON_FOR_EACH_AGAIN() ZV_JSON_FOR_EACH_STEP

#define ZV_JSON_WRITE_FIELD(field) \
    zvWriter.Key(#field);          \
    ::engine::json::WriteValue(zvWriter, zvRecord.field);
#define ZV_JSON_READ_FIELD(field)                                                                         \
    if (zvKey == #field) {                                                                                \
        return ::engine::json::ReadValue(zvReader, zvRecord.field) ? ::engine::json::FieldResult::Read    \
                                                                   : ::engine::json::FieldResult::Failed; \
    }

// A record only read or only written leaves one of its two friends unused.
#define ZV_JSON_RECORD(Type, ...)                                                                     \
    [[maybe_unused]] friend void ZvJsonWriteFields([[maybe_unused]] ::engine::json::Writer& zvWriter, \
                                                   [[maybe_unused]] const Type& zvRecord) {           \
        ZV_JSON_FOR_EACH(ZV_JSON_WRITE_FIELD, __VA_ARGS__)                                            \
    }                                                                                                 \
    [[maybe_unused]] friend ::engine::json::FieldResult ZvJsonReadField(                              \
        [[maybe_unused]] ::engine::json::Reader& zvReader, [[maybe_unused]] std::string_view zvKey,   \
        [[maybe_unused]] Type& zvRecord) {                                                            \
        ZV_JSON_FOR_EACH(ZV_JSON_READ_FIELD, __VA_ARGS__)                                             \
        return ::engine::json::FieldResult::Unknown;                                                  \
    }

#define ZV_JSON_RECORD_DERIVED(Type, Base, ...)                                                              \
    [[maybe_unused]] friend void ZvJsonWriteFields(::engine::json::Writer& zvWriter, const Type& zvRecord) { \
        ZvJsonWriteFields(zvWriter, static_cast<const Base&>(zvRecord));                                     \
        ZV_JSON_FOR_EACH(ZV_JSON_WRITE_FIELD, __VA_ARGS__)                                                   \
    }                                                                                                        \
    [[maybe_unused]] friend ::engine::json::FieldResult ZvJsonReadField(                                     \
        ::engine::json::Reader& zvReader, std::string_view zvKey, Type& zvRecord) {                          \
        ZV_JSON_FOR_EACH(ZV_JSON_READ_FIELD, __VA_ARGS__)                                                    \
        return ZvJsonReadField(zvReader, zvKey, static_cast<Base&>(zvRecord));                               \
    }
