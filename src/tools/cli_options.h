// The "--name value" options that follow a zorvek-sim command word.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/cli_numbers.h"

namespace zorvek {

class CliOptions {
  public:
    // The pairs of `args`; none when a name is not one of `known` or lacks its value.
    static std::optional<CliOptions> Read(std::span<const std::string> args,
                                          std::span<const std::string_view> known);

    // The value given for `name`, or `fallback` when absent; none when present but not a number.
    template <typename Number>
    std::optional<Number> Get(std::string_view name, std::optional<Number> fallback) const {
        const std::string_view* text = Find(name);
        return text == nullptr ? fallback : ParseNumber<Number>(*text);
    }
    // The text given for `name` (the first one when repeated), or none.
    const std::string_view* Find(std::string_view name) const;

  private:
    std::vector<std::pair<std::string_view, std::string_view>> m_Pairs;
};

}  // namespace zorvek
