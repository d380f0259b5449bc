/*
 * Chooses between parsed runs and one plain run; empty text gives none.
 */
#include "engine/components/text.h"

namespace engine {

std::vector<TextRun> Text::GetRuns() const {
    if (m_RichText) return RichText::Parse(m_Text, GetColor());
    if (m_Text.empty()) return {};
    return {TextRun{m_Text, GetColor()}};
}

}  // namespace engine
