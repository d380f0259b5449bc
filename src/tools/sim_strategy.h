// How a simulated player picks its taps: the kind of player and its parameters, as named on the command line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorvek {

enum class PlayStrategy {
    Random,     // any group, uniformly
    Greedy,     // the largest group, the first found on a tie
    Smallest,   // the smallest group, the first found on a tie
    Lookahead,  // the first tap of the best total over the next LookaheadDepth taps
    HumanLike,  // the largest group, but now and then (ErrorChance) another one
};

struct SimStrategy {
    static constexpr int kDefaultDepth = 2;
    static constexpr float kDefaultErrorChance = 0.1f;

    // A kind alone plays with the default parameters.
    constexpr SimStrategy(PlayStrategy kind = PlayStrategy::Greedy, int depth = kDefaultDepth,
                          float errorChance = kDefaultErrorChance)
        : Kind(kind), LookaheadDepth(depth), ErrorChance(errorChance) {}

    // "random", "greedy", "smallest", "lookahead" or "lookahead:N" (N >= 1), "human" or "human:P"
    // (0 <= P <= 1); none for anything else.
    static std::optional<SimStrategy> Parse(std::string_view text);
    // The text Parse reads back to this strategy.
    std::string Name() const;

    PlayStrategy Kind;
    int LookaheadDepth;  // taps weighed ahead by Lookahead
    float ErrorChance;   // chance that HumanLike taps another group than the largest
};

}  // namespace zorvek
