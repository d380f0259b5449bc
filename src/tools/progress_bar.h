// A one-line progress bar for long runs, redrawn in place on a terminal.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace zorvek {

class ProgressBar {
  public:
    // Draws nothing at all when `out` is none (output that is not a terminal).
    ProgressBar(std::ostream* out, std::int64_t total, std::string unit);
    // Ends the bar's line, so what follows starts on a line of its own.
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // `done` of the total are done; the bar is redrawn only when its percentage moves.
    void Update(std::int64_t done);

  private:
    std::ostream* m_Out;
    std::int64_t m_Total;
    std::string m_Unit;
    int m_Shown = -1;  // the percentage on screen
};

}  // namespace zorvek
