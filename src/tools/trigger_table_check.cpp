#include "tools/trigger_table_check.h"

#include <fmt/format.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/tables/gm_trigger_info.h"
#include "events/condition_lambda.h"
#include "events/lambda_error.h"
#include "events/trigger.h"

namespace zorvek {

namespace {

// Line ends before offset, a CR followed by an LF counting once, as the table reader counts them.
std::size_t LineEndsBefore(std::string_view text, std::size_t offset) {
    std::size_t ends = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++ends;
    }
    return ends;
}

class LocatedTriggerInfo : public GMTriggerInfo {
  public:
    using GMTriggerInfo::ParseDataRow;
    bool ParseDataRow(const framework::TextSegment& segment) override {
        m_Line = 1 + LineEndsBefore(segment.source, segment.offset);
        return GMTriggerInfo::ParseDataRow(segment);
    }

    // The 1-based text line; 0 for a row of the binary form.
    std::size_t Line() const { return m_Line; }

  private:
    std::size_t m_Line = 0;
};

// The problems of one row, in the words the game would throw them in.
std::vector<std::string> ProblemsOf(const GMTriggerInfo& row) {
    std::vector<std::string> problems;
    try {
        const Trigger trigger(row);
    } catch (const std::invalid_argument& error) {
        problems.emplace_back(error.what());
    }
    // An empty text is only a problem where the condition is used.
    if (row.ConditionSwitch != 0 || !row.ConditionLambda.empty()) {
        try {
            ConditionLambda::DefaultEvaluator().ParameterNames(row.ConditionLambda);
        } catch (const LambdaError& error) {
            problems.push_back(fmt::format("Trigger {0}: condition '{1}' does not parse: {2}", row.Id(),
                                           error.Expression(), error.Reason()));
        }
    }
    return problems;
}

}  // namespace

const framework::DataRowType& TriggerTableCheck::RowType() {
    static const framework::DataRowType rowType =
        framework::DataRowType::Of<LocatedTriggerInfo>("Zorvek.GMTriggerInfo");
    return rowType;
}

bool TriggerTableCheck::Check(const framework::DataTableBase& table, std::string_view file,
                              std::ostream& err) {
    bool good = true;
    const auto rows = table.Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = static_cast<const LocatedTriggerInfo&>(*rows[i]);
        const std::size_t place = row.Line() != 0 ? row.Line() : i + 1;
        for (const std::string& problem : ProblemsOf(row)) {
            err << file << ':' << place << ": " << problem << '\n';
            good = false;
        }
    }
    return good;
}

}  // namespace zorvek
