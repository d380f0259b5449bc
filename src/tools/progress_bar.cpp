/*
 * Draws a text bar that each Update writes over with a carriage return; the destructor ends the
 * line only if something was drawn.
 */
#include "tools/progress_bar.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace zorvek {
namespace {

constexpr int kWidth = 40;

}  // namespace

// A total below 1 is raised to 1, so Update can divide by it.
ProgressBar::ProgressBar(std::ostream* out, std::int64_t total, std::string unit)
    : m_Out(out), m_Total(std::max<std::int64_t>(total, 1)), m_Unit(std::move(unit)) {}

ProgressBar::~ProgressBar() {
    if (m_Out != nullptr && m_Shown >= 0) {
        *m_Out << "\n" << std::flush;
    }
}

void ProgressBar::Update(std::int64_t done) {
    const auto percent = static_cast<int>(std::clamp<std::int64_t>(done * 100 / m_Total, 0, 100));
    if (m_Out == nullptr || percent == m_Shown) {
        return;
    }
    m_Shown = percent;
    // Rounds down: 50% fills 20 cells and 99% fills 39, so the bar is full only at 100%.
    const int filled = percent * kWidth / 100;
    *m_Out << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
           << std::string(static_cast<std::size_t>(kWidth - filled), '.') << "] " << percent << "% " << done
           << "/" << m_Total << " " << m_Unit << std::flush;
}

}  // namespace zorvek
