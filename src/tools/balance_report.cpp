/*
 * Plays simulated players one after another through a range of levels and turns the sums into rows
 * by level and by day. PlayPlayer feeds each board into two sets of tallies at once: m_Levels,
 * indexed by the offset from the first level, and m_Days, indexed by the player's own game day.
 * Tallies hold sums over players; LevelRows and DayRows divide them only when rows are made, so
 * call them after Run. Run adds to the tallies without clearing them, so the means hold for one
 * Run per object.
 */
#include "tools/balance_report.h"

#include <cmath>
#include <utility>

#include "puzzle/level_generator.h"

namespace zorvek {
namespace {

// The fewest boards within which `share` of the players passed (nearest rank).
int Percentile(const std::vector<std::int64_t>& playersByBoards, std::int64_t players, double share) {
    // With 5 players and a share of 0.5 the rank is ceil(2.5) = 3. Counts of {0, 2, 1, 2} add up
    // to 0, 2, 3, so the answer is 2 boards.
    const auto rank = static_cast<std::int64_t>(std::ceil(share * static_cast<double>(players)));
    std::int64_t reached = 0;
    for (std::size_t boards = 0; boards < playersByBoards.size(); ++boards) {
        reached += playersByBoards[boards];
        if (reached >= rank) {
            return static_cast<int>(boards);
        }
    }
    // Reached when the counts add up to less than the rank; an empty list gives -1.
    return static_cast<int>(playersByBoards.size()) - 1;
}

double PerBoard(double total, std::int64_t boards) {
    return boards == 0 ? 0.0 : total / static_cast<double>(boards);
}

}  // namespace

// Both ends of the range count: levels 3 to 5 need three tallies. LastLevel must not be below
// FirstLevel, or the size makes no sense.
BalanceReport::BalanceReport(Settings settings, gameserver::GrantRules rules)
    : m_Settings(settings),
      m_Rules(std::move(rules)),
      m_Levels(static_cast<std::size_t>(settings.LastLevel - settings.FirstLevel + 1)) {}

void BalanceReport::Run(const std::function<void(int done)>& playerDone) {
    for (int player = 1; player <= m_Settings.Players; ++player) {
        PlayPlayer();
        playerDone(player);
    }
}

void BalanceReport::PlayPlayer() {
    CashModel cash(m_Rules, m_Settings.Cash);
    // Arriving at the first level of the range with exactly the previous level's target, as `play` does.
    std::int64_t runningScore = LevelGenerator::GetLevelTargetScore(m_Settings.FirstLevel - 1);
    std::int64_t boardsPlayed = 0;
    // -1 means no day is open yet, so the first board opens day 0 without closing anything.
    std::int64_t day = -1;
    std::int64_t levelsPassed = 0;
    // Has to run before cash.StartDay(), which clears the day's credit and cap flag read here.
    // levelsPassed and cash.Total() run on across days, so a day records where the player stood at
    // its end, not what that day added.
    const auto closeDay = [&] {
        DayTally& tally = Day(day);
        ++tally.Playing;
        tally.LevelsPassed += levelsPassed;
        tally.Cash += cash.CreditedToday();
        tally.Balance += cash.Total();
        tally.Capped += cash.CappedToday() ? 1 : 0;
    };
    for (int level = m_Settings.FirstLevel; level <= m_Settings.LastLevel; ++level) {
        LevelTally& tally = m_Levels[static_cast<std::size_t>(level - m_Settings.FirstLevel)];
        std::size_t boards = 0;
        // Every board has a move worth points, so the running score reaches any target in the end.
        for (bool passed = false; !passed;) {
            // At 30 boards a day, boards 0 to 29 fall on day 0 and board 30 opens day 1, even
            // between two tries at the same level. The count rises by one per board, so a player
            // never skips a day.
            const std::int64_t today = boardsPlayed / m_Settings.BoardsPerDay;
            if (today != day) {
                if (day >= 0) closeDay();
                day = today;
                cash.StartDay();
            }
            const BoardOutcome outcome = m_Sim.PlayBoard(level, m_Settings.Strategy, runningScore);
            ++boards;
            ++boardsPlayed;
            passed = outcome.MissionComplete;
            tally.Score += static_cast<double>(outcome.Score);
            tally.Icons += outcome.BonusIcons;
            tally.Bonuses += outcome.BonusesCollected;
            // Credited one by one, because each credit can move the total into another band or use
            // up the daily cap, which changes what the next one pays.
            for (int bonus = 0; bonus < outcome.BonusesCollected; ++bonus) {
                tally.BoardCash += cash.BoardBonus();
            }
        }
        // Paid before the next board can start a new day, so the bonus falls under the caps of the
        // day the level was passed.
        tally.PassCash += cash.LevelPassed();
        ++levelsPassed;
        tally.Boards += static_cast<std::int64_t>(boards);
        // The index is the board count itself, hence the extra slot; slot 0 stays zero because
        // passing takes at least one board.
        if (tally.PlayersByBoards.size() <= boards) tally.PlayersByBoards.resize(boards + 1);
        ++tally.PlayersByBoards[boards];
    }
    // No later board follows to close the player's last day, so it is closed here.
    closeDay();
    DayTally& last = Day(day);
    ++last.Finished;
    last.FinishedBalance += cash.Total();
}

BalanceReport::DayTally& BalanceReport::Day(std::int64_t day) {
    // Growing the vector moves the tallies, so a returned reference holds only until a call for a
    // later day.
    if (m_Days.size() <= static_cast<std::size_t>(day)) m_Days.resize(static_cast<std::size_t>(day) + 1);
    return m_Days[static_cast<std::size_t>(day)];
}

std::vector<BalanceReport::LevelRow> BalanceReport::LevelRows() const {
    std::vector<LevelRow> rows;
    const auto players = static_cast<double>(m_Settings.Players);
    double cumulative = 0.0;
    for (std::size_t i = 0; i < m_Levels.size(); ++i) {
        const LevelTally& tally = m_Levels[i];
        LevelRow row;
        row.Level = m_Settings.FirstLevel + static_cast<int>(i);
        row.Target = LevelGenerator::GetLevelTargetScore(row.Level);
        row.BoardsPlayed = tally.Boards;
        row.BoardsMean = static_cast<double>(tally.Boards) / players;
        row.BoardsMedian = Percentile(tally.PlayersByBoards, m_Settings.Players, 0.5);
        row.BoardsP90 = Percentile(tally.PlayersByBoards, m_Settings.Players, 0.9);
        row.ScorePerBoard = PerBoard(tally.Score, tally.Boards);
        row.IconsPerBoard = PerBoard(static_cast<double>(tally.Icons), tally.Boards);
        row.BonusesPerBoard = PerBoard(static_cast<double>(tally.Bonuses), tally.Boards);
        row.BoardCash = tally.BoardCash / players;
        row.PassCash = tally.PassCash / players;
        row.Cash = row.BoardCash + row.PassCash;
        cumulative += row.Cash;
        row.CumulativeCash = cumulative;
        rows.push_back(row);
    }
    return rows;
}

// Players past the range are added back into the later days' means. With 4 players and 10 levels,
// if one finished on day 1 and the other three stand at 15 levels together after day 2, that day
// shows (15 + 1 * 10) / 4 = 6.25.
std::vector<BalanceReport::DayRow> BalanceReport::DayRows() const {
    std::vector<DayRow> rows;
    const auto players = static_cast<double>(m_Settings.Players);
    const auto rangeLevels = static_cast<double>(m_Levels.size());
    // Players who left the range on an earlier day, and the balance they left with.
    std::int64_t finished = 0;
    double finishedBalance = 0.0;
    for (std::size_t i = 0; i < m_Days.size(); ++i) {
        const DayTally& tally = m_Days[i];
        DayRow row;
        row.Day = static_cast<int>(i) + 1;
        row.Playing = static_cast<double>(tally.Playing) / players;
        row.LevelsPassed =
            (static_cast<double>(tally.LevelsPassed) + static_cast<double>(finished) * rangeLevels) / players;
        row.Cash = tally.Cash / players;
        row.Balance = (tally.Balance + finishedBalance) / players;
        // Divided by that day's players, not by all of them. Each day in m_Days was closed by at
        // least one player, so Playing is not zero.
        row.Capped = static_cast<double>(tally.Capped) / static_cast<double>(tally.Playing);
        rows.push_back(row);
        // Added after the row is built: the day's own tally already includes those who finished on
        // it, and adding them earlier would count them twice.
        finished += tally.Finished;
        finishedBalance += tally.FinishedBalance;
    }
    return rows;
}

std::int64_t BalanceReport::BoardsPlayed() const {
    std::int64_t boards = 0;
    for (const LevelTally& tally : m_Levels) boards += tally.Boards;
    return boards;
}

}  // namespace zorvek
