/*
 * Turns one row into an ordered JSON object by way of the field visitor. ToJson writes the id
 * itself, then the row hands its fields to JsonFields, which stores each under its column name in
 * the same object. Insertion order is what keeps the columns in table order.
 */
#include "data/tables/data_row_json.h"

#include <array>
#include <charconv>
#include <cmath>

namespace zorvek {

namespace {

// The double whose shortest text is the float's shortest text, so the dump shows what the table says.
double ShortestDouble(float value) {
    // Infinities and NaN have no decimal text to round-trip, so they are only widened.
    if (!std::isfinite(value)) return static_cast<double>(value);
    // A float's shortest text is well under 32 characters, so to_chars cannot run out of room.
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    double result = 0.0;
    std::from_chars(text.data(), written.ptr, result);
    return result;
}

class JsonFields final : public DataFieldVisitor {
  public:
    explicit JsonFields(nlohmann::ordered_json& object) : m_Object(object) {}
    void Visit(std::string_view name, int value) override { m_Object[std::string(name)] = value; }
    void Visit(std::string_view name, float value) override {
        m_Object[std::string(name)] = ShortestDouble(value);
    }
    void Visit(std::string_view name, bool value) override { m_Object[std::string(name)] = value; }
    void Visit(std::string_view name, const std::string& value) override {
        m_Object[std::string(name)] = value;
    }
    void Visit(std::string_view name, const IntList& list) override { m_Object[std::string(name)] = list.Values; }

  private:
    // Borrowed: the object must outlive the visitor, as it does inside ToJson.
    nlohmann::ordered_json& m_Object;
};

}  // namespace

nlohmann::ordered_json DataRowJson::ToJson(const DataRowBase& row) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // Written before the visit, because VisitFields starts after the id.
    object["Id"] = row.Id();
    JsonFields fields(object);
    row.VisitFields(fields);
    return object;
}

}  // namespace zorvek
