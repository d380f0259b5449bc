// Appends compact JSON (no white space) to a string: the output side of JSON records.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::json {

class Writer {
  public:
    // Appends to `out`; what `out` already holds is left alone.
    explicit Writer(std::string& out) : mOut(out), mStart(out.size()) {}

    void BeginObject() {
        Separate();
        mOut.push_back('{');
    }
    void EndObject() { mOut.push_back('}'); }
    void BeginArray() {
        Separate();
        mOut.push_back('[');
    }
    void EndArray() { mOut.push_back(']'); }
    // The member name and its colon; the value follows.
    void Key(std::string_view key);

    // JSON-escaped; bytes of 0x80 and above (UTF-8) are kept as they are.
    void String(std::string_view text);
    void Int(std::int64_t value);
    void UInt(std::uint64_t value);
    void Bool(bool value);
    // Shortest text that reads back to the same value; null for NaN and infinities,
    // which JSON cannot hold.
    void Float(float value);
    void Double(double value);
    void Null();
    // Written as it stands (null when empty).
    void Raw(std::string_view json);

  private:
    // A comma before every element but the first of its object or array.
    void Separate();

    std::string& mOut;
    std::size_t mStart = 0;
};

}  // namespace engine::json
