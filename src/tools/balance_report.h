// The designers' balance report: simulated players through a range of levels, the boards each
// level takes and the cash the server would credit by level and by day.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "gameserver/grant_rules.h"
#include "tools/cash_model.h"
#include "tools/sim_cli.h"
#include "tools/sim_strategy.h"

namespace zorvek {

class BalanceReport {
  public:
    struct Settings {
        int FirstLevel = 1;
        int LastLevel = 1;
        int Players = 1;  // each plays every level of the range until it passes
        SimStrategy Strategy{};
        int BoardsPerDay = 30;  // boards a player plays in a game day
        CashModel::Assumptions Cash{};
    };

    // One level, over all players; cash is the mean per player, in cents.
    struct LevelRow {
        int Level = 0;
        std::int64_t Target = 0;
        std::int64_t BoardsPlayed = 0;  // by all players together
        double BoardsMean = 0.0;        // boards a player needed to pass
        int BoardsMedian = 0;           // half of the players passed within this many boards
        int BoardsP90 = 0;              // nine in ten did
        double ScorePerBoard = 0.0;
        double IconsPerBoard = 0.0;    // bonus icons shown
        double BonusesPerBoard = 0.0;  // bonus icons collected
        double BoardCash = 0.0;        // board red packets and their doublings
        double PassCash = 0.0;         // the pass-level bonus
        double Cash = 0.0;
        double CumulativeCash = 0.0;  // from the first level of the range through this one
    };

    // One game day (from 1), averaged over all players; those past the range keep their progress
    // and balance and credit nothing more.
    struct DayRow {
        int Day = 0;
        double Playing = 0.0;       // share of players still in the range that day
        double LevelsPassed = 0.0;  // by the end of the day
        double Cash = 0.0;          // credited that day, cents
        double Balance = 0.0;       // every credit through the day (no withdrawals), cents
        double Capped = 0.0;        // share of that day's players whom a daily cap cut or refused
    };

    BalanceReport(Settings settings, gameserver::GrantRules rules);

    // Plays every player, one after another, drawing from engine::Random as it stands (seed it
    // first: the first player then plays exactly as `zorvek-sim play` does with that seed).
    // `playerDone` hears the count of players done after each one.
    void Run(const std::function<void(int done)>& playerDone);

    std::vector<LevelRow> LevelRows() const;
    std::vector<DayRow> DayRows() const;
    std::int64_t BoardsPlayed() const;

  private:
    struct LevelTally {
        std::vector<std::int64_t> PlayersByBoards;  // [k]: players who passed on their k-th board
        std::int64_t Boards = 0;
        double Score = 0.0;
        std::int64_t Icons = 0;
        std::int64_t Bonuses = 0;
        double BoardCash = 0.0;
        double PassCash = 0.0;
    };
    struct DayTally {
        std::int64_t Playing = 0;
        std::int64_t LevelsPassed = 0;
        double Cash = 0.0;
        double Balance = 0.0;
        std::int64_t Capped = 0;
        // Players whose last day this was, and their final balances.
        std::int64_t Finished = 0;
        double FinishedBalance = 0.0;
    };

    void PlayPlayer();
    // The tally of day `day` (from 0), made when first needed.
    DayTally& Day(std::int64_t day);

    Settings m_Settings;
    gameserver::GrantRules m_Rules;
    SimCli m_Sim;
    std::vector<LevelTally> m_Levels;
    std::vector<DayTally> m_Days;
};

}  // namespace zorvek
