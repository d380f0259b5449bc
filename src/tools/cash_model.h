// What the game server would credit one simulated player, in expectation, under its grant rules.
#pragma once

#include "gameserver/grant_rules.h"

namespace zorvek {

// The server's addCash and doubleCash rules followed with expected values: a range pays its mean,
// and a bonus only some players take pays that share of it (so one model player stands for the
// average of them). Amounts are cents, fractional because they are expectations.
class CashModel {
  public:
    // What players do with the bonuses the game offers, as shares from 0 to 1.
    struct Assumptions {
        double PassVideo = 0.5;   // passed levels whose pass-level video is watched: a kind 1 grant
        double ClaimLater = 0.5;  // of the pass-level bonuses left waiting, those claimed later: kind 2
        double Double = 0.5;      // board red packets doubled through the video
    };

    CashModel(gameserver::GrantRules rules, Assumptions assumptions);

    // A new game day: the daily caps count from zero again.
    void StartDay();
    // The red packet of a board icon whose block was removed: its kind 3 grant, which the pop-up
    // claims at once, and the doubling. Returns the cents credited.
    double BoardBonus();
    // A level passed: its pass-level bonus through the video, or left waiting and claimed later
    // (on the same day). Returns the cents credited.
    double LevelPassed();

    // Every credit so far: the server's total of credits, which picks the band.
    double Total() const { return m_Total; }
    double CreditedToday() const { return m_CreditedToday; }
    // Some credit of today was cut or refused by a daily cap.
    bool CappedToday() const { return m_CappedToday; }

  private:
    // addCash of `kind` for this share of players: refused once a daily cap is reached, otherwise
    // the mean of the band's range cut to what the cents cap leaves. Returns the amount of one grant.
    double Grant(int kind, double share);
    // doubleCash of a grant of `amount`: refused when it would take the day past the cents cap.
    void Double(double amount, double share);
    void Credit(double cents);

    gameserver::GrantRules m_Rules;
    Assumptions m_Assumptions;
    double m_Total = 0.0;
    double m_CreditedToday = 0.0;
    double m_GrantsToday = 0.0;
    bool m_CappedToday = false;
};

}  // namespace zorvek
