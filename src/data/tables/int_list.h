// An int-list cell: its integers, and the text they were read from, which the binary form keeps.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zorvek {

// The cell's text travels unchanged into the binary form, whichever separators ("," or "|") it
// uses; a list made in code has no text and is written with ",".
struct IntList {
    std::vector<int> Values;
    std::string Text;

    std::size_t size() const { return Values.size(); }
    int operator[](std::size_t index) const { return Values[index]; }
    auto begin() const { return Values.begin(); }
    auto end() const { return Values.end(); }

    // The text to store: the source text, or the values joined with ",".
    std::string StoredText() const {
        if (!Text.empty() || Values.empty()) return Text;
        std::string joined;
        for (const int value : Values) {
            if (!joined.empty()) joined += ',';
            joined += std::to_string(value);
        }
        return joined;
    }
};

}  // namespace zorvek
