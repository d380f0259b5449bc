// The board simulator behind `zorvek-sim`: layouts, replays and strategy play as JSON lines; map-file edits.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "puzzle/board_grid.h"
#include "puzzle/level_map_data.h"
#include "tools/sim_strategy.h"
#include "tools/tap_chooser.h"

namespace zorvek {

struct BoardOutcome {
    std::int64_t Score = 0;        // points gained on the board
    int Taps = 0;                  // groups removed
    int BonusIcons = 0;            // bonus icons shown on the board
    int BonusesCollected = 0;      // icons whose block a tap removed: each opens the bonus pop-up
    bool MissionComplete = false;  // the running score reached the level's target on this board
};

class SimCli {
  public:
    // Runs one command line (the arguments after the program name) and returns the exit code:
    // 0 done, 1 unreadable input file (or a file not written), 2 bad usage (usage text on `err`).
    // A long run draws its progress bar on `progress` (a terminal) when there is one.
    static int Run(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                   std::ostream* progress = nullptr);

    // Plays one fresh board of the level to its end, as the game does after each tap: score, target
    // check, then the bonus roll while the board goes on. Adds the points to `runningScore`.
    BoardOutcome PlayBoard(int levelId, const SimStrategy& strategy, std::int64_t& runningScore);

  private:
    BoardGrid m_Board;
    LevelMapData m_Layout;
    TapChooser m_Chooser;
    std::vector<int> m_Group;
    std::vector<int> m_Moving;
    std::vector<int> m_BoardIds;
};

}  // namespace zorvek
