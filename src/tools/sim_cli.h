// The board simulator behind `zorvek-sim`: layouts, replays and strategy play as JSON lines; map-file edits.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "engine/math_types.h"
#include "puzzle/board_grid.h"
#include "puzzle/level_map_data.h"

namespace zorvek {

// Which removable group a simulated player taps.
enum class PlayStrategy {
    Random,    // any group, uniformly
    Greedy,    // the largest group, the first found on a tie
    Smallest,  // the smallest group, the first found on a tie
};

struct BoardOutcome {
    std::int64_t Score = 0;        // points gained on the board
    int Taps = 0;                  // groups removed
    int BonusIcons = 0;            // bonus icons shown on the board
    bool MissionComplete = false;  // the running score reached the level's target on this board
};

class SimCli {
  public:
    // Runs one command line (the arguments after the program name) and returns the exit code:
    // 0 done, 1 unreadable input file (or a map file not written), 2 bad usage (usage text on `err`).
    static int Run(std::span<const std::string> args, std::ostream& out, std::ostream& err);

    // Plays one fresh board of the level to its end, as the game does after each tap: score, target
    // check, then the bonus roll while the board goes on. Adds the points to `runningScore`.
    BoardOutcome PlayBoard(int levelId, PlayStrategy strategy, std::int64_t& runningScore);

  private:
    // The cell the strategy taps; false when the board has no removable group.
    bool ChooseTap(PlayStrategy strategy, engine::Vector2Int& tap);

    BoardGrid m_Board;
    LevelMapData m_Layout;
    std::vector<int> m_Group;
    std::vector<int> m_Moving;
    std::vector<int> m_BoardIds;
    std::vector<BoardGrid::Group> m_Groups;
};

}  // namespace zorvek
