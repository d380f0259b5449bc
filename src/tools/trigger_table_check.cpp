#include "tools/trigger_table_check.h"

#include <fmt/format.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/tables/gm_trigger_info.h"
#include "events/condition_lambda.h"
#include "events/lambda_error.h"
#include "events/trigger.h"

namespace zorvek {

namespace {

// Counts line ends (a CR followed by an LF counting once, as the table reader counts them) up to
// an offset, going on from the previous offset while the offsets grow: rows come in text order, so
// a whole table is counted in one pass.
class LineCounter {
  public:
    explicit LineCounter(std::string_view text) : m_Text(text) {}

    // The 1-based line holding the offset.
    std::size_t LineAt(std::size_t offset) {
        if (offset < m_Offset) {
            m_Offset = 0;
            m_Ends = 0;
        }
        for (; m_Offset < offset; ++m_Offset) {
            const char c = m_Text[m_Offset];
            if (c == '\n' || (c == '\r' && (m_Offset + 1 == m_Text.size() || m_Text[m_Offset + 1] != '\n'))) {
                ++m_Ends;
            }
        }
        return 1 + m_Ends;
    }

  private:
    std::string_view m_Text;
    std::size_t m_Offset = 0;
    std::size_t m_Ends = 0;
};

class LocatedTriggerInfo : public GMTriggerInfo {
  public:
    using GMTriggerInfo::ParseDataRow;
    bool ParseDataRow(const framework::TextSegment& segment) override {
        m_Offset = segment.offset;
        m_FromText = true;
        return GMTriggerInfo::ParseDataRow(segment);
    }

    // Where the row starts in the text; nothing for a row of the binary form.
    std::optional<std::size_t> Offset() const { return m_FromText ? std::optional(m_Offset) : std::nullopt; }

  private:
    std::size_t m_Offset = 0;
    bool m_FromText = false;
};

// Why a condition text does not parse (the evaluator's error), or nothing when it does. Each text
// is parsed once per check: tables repeat their conditions, and parsing is the check's cost.
class ConditionParses {
  public:
    const std::optional<LambdaError>& ErrorFor(const std::string& text) {
        const auto known = m_Errors.find(text);
        if (known != m_Errors.end()) return known->second;
        std::optional<LambdaError> failure;
        try {
            ConditionLambda::DefaultEvaluator().ParameterNames(text);
        } catch (const LambdaError& error) {
            failure = error;
        }
        return m_Errors.emplace(text, std::move(failure)).first->second;
    }

  private:
    std::unordered_map<std::string, std::optional<LambdaError>> m_Errors;
};

// The problems of one row, in the words the game would throw them in.
std::vector<std::string> ProblemsOf(const GMTriggerInfo& row, ConditionParses& conditions) {
    std::vector<std::string> problems;
    try {
        const Trigger trigger(row);
    } catch (const std::invalid_argument& error) {
        problems.emplace_back(error.what());
    }
    // An empty text is only a problem where the condition is used.
    if (row.ConditionSwitch != 0 || !row.ConditionLambda.empty()) {
        if (const std::optional<LambdaError>& error = conditions.ErrorFor(row.ConditionLambda)) {
            problems.push_back(fmt::format("Trigger {0}: condition '{1}' does not parse: {2}", row.Id(),
                                           error->Expression(), error->Reason()));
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

bool TriggerTableCheck::Check(const framework::DataTableBase& table, std::string_view text,
                              std::string_view file, std::ostream& err) {
    bool good = true;
    const auto rows = table.Rows();
    LineCounter lines(text);
    ConditionParses conditions;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = static_cast<const LocatedTriggerInfo&>(*rows[i]);
        const std::size_t place = row.Offset() ? lines.LineAt(*row.Offset()) : i + 1;
        for (const std::string& problem : ProblemsOf(row, conditions)) {
            err << file << ':' << place << ": " << problem << '\n';
            good = false;
        }
    }
    return good;
}

}  // namespace zorvek
