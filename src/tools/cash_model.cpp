/*
 * Follows one player's credits in expected cents. BoardBonus and LevelPassed turn game events into
 * grants, Grant and Double apply the daily caps, and Credit moves the lifetime and daily sums
 * together. StartDay clears only the daily figures, since the lifetime total picks the band.
 */
#include "tools/cash_model.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace zorvek {
namespace {

// Kinds count from 1; Grant subtracts 1 to index the band's amounts.
constexpr int kPassLevelBonus = 1;
constexpr int kWaitingPassLevelBonus = 2;
constexpr int kBoardBonus = 3;

}  // namespace

CashModel::CashModel(gameserver::GrantRules rules, Assumptions assumptions)
    : m_Rules(std::move(rules)), m_Assumptions(assumptions) {}

void CashModel::StartDay() {
    m_CreditedToday = 0.0;
    m_GrantsToday = 0.0;
    m_CappedToday = false;
}

double CashModel::BoardBonus() {
    const double before = m_Total;
    // Grant returns the whole amount, not its share, so the doubling is checked against a full
    // packet. A mean of 10 with a Double share of 0.5 credits 10, then 5.
    Double(Grant(kBoardBonus, 1.0), m_Assumptions.Double);
    return m_Total - before;
}

double CashModel::LevelPassed() {
    const double before = m_Total;
    Grant(kPassLevelBonus, m_Assumptions.PassVideo);
    // With both shares at 0.5, half the bonus comes through the video, a quarter is claimed later
    // and the last quarter pays nothing.
    Grant(kWaitingPassLevelBonus, (1.0 - m_Assumptions.PassVideo) * m_Assumptions.ClaimLater);
    return m_Total - before;
}

double CashModel::Grant(int kind, double share) {
    if (share <= 0.0) {
        return 0.0;
    }
    const auto capCents = static_cast<double>(m_Rules.mDailyCapCents);
    if (m_CreditedToday >= capCents || m_GrantsToday >= static_cast<double>(m_Rules.mDailyCapGrants)) {
        m_CappedToday = true;
        return 0.0;
    }
    // The server compares whole cents of the total with the bands' starts.
    const gameserver::GrantRules::Range& range =
        m_Rules.BandFor(static_cast<std::int64_t>(m_Total)).mAmounts[static_cast<std::size_t>(kind - 1)];
    const double mean = static_cast<double>(range.mMin + range.mMax) / 2.0;
    const double left = capCents - m_CreditedToday;
    // With a cap of 100 and 95 credited, a mean of 10 is cut to 5 and the day is flagged.
    m_CappedToday = m_CappedToday || mean > left;
    const double amount = std::min(mean, left);
    m_GrantsToday += share;
    Credit(share * amount);
    return amount;
}

void CashModel::Double(double amount, double share) {
    if (share <= 0.0 || amount <= 0.0) {
        return;
    }
    if (m_CreditedToday + amount > static_cast<double>(m_Rules.mDailyCapCents)) {
        m_CappedToday = true;
        return;
    }
    Credit(share * amount);
}

void CashModel::Credit(double cents) {
    m_Total += cents;
    m_CreditedToday += cents;
}

}  // namespace zorvek
