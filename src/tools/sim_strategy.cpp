/*
 * Reads a strategy from its command-line text and writes it back. The three plain names are
 * compared whole, so greedy:2 is refused, while lookahead and human may carry one parameter after
 * a colon; Name writes that parameter out even when it is the default, as in lookahead:2.
 */
#include "tools/sim_strategy.h"

#include <fmt/format.h>

#include "tools/cli_numbers.h"

namespace zorvek {
namespace {

constexpr std::string_view kLookahead = "lookahead";
constexpr std::string_view kHuman = "human";

}  // namespace

std::optional<SimStrategy> SimStrategy::Parse(std::string_view text) {
    if (text == "random") return SimStrategy{PlayStrategy::Random};
    if (text == "greedy") return SimStrategy{PlayStrategy::Greedy};
    if (text == "smallest") return SimStrategy{PlayStrategy::Smallest};
    // Without a colon, find gives npos and substr takes the whole text; human:0.2 splits into
    // human and 0.2.
    const std::size_t colon = text.find(':');
    const std::string_view kind = text.substr(0, colon);
    const std::optional<std::string_view> parameter =
        colon == std::string_view::npos ? std::nullopt : std::optional{text.substr(colon + 1)};
    if (kind == kLookahead) {
        // A missing parameter means the default; one that does not parse leaves depth empty and is
        // refused.
        const auto depth = parameter ? ParseNumber<int>(*parameter) : kDefaultDepth;
        if (!depth || *depth < 1) return std::nullopt;
        return SimStrategy{PlayStrategy::Lookahead, *depth};
    }
    if (kind == kHuman) {
        const auto chance = parameter ? ParseNumber<float>(*parameter) : kDefaultErrorChance;
        // Written so that a NaN fails too.
        if (!chance || !(*chance >= 0.0f && *chance <= 1.0f)) return std::nullopt;
        return SimStrategy{PlayStrategy::HumanLike, kDefaultDepth, *chance};
    }
    return std::nullopt;
}

std::string SimStrategy::Name() const {
    switch (Kind) {
        case PlayStrategy::Random:
            return "random";
        case PlayStrategy::Greedy:
            return "greedy";
        case PlayStrategy::Smallest:
            return "smallest";
        case PlayStrategy::Lookahead:
            return fmt::format("{}:{}", kLookahead, LookaheadDepth);
        case PlayStrategy::HumanLike:
            return fmt::format("{}:{}", kHuman, ErrorChance);
    }
    // Reached only by a Kind outside the enumerators.
    return {};
}

}  // namespace zorvek
