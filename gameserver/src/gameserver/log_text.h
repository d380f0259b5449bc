// Makes a value from a request safe to put into a log line: one request is always one line.
#pragma once

#include <string>
#include <string_view>

namespace gameserver {

// Control characters become escapes (\n, \r, \t, \x1b, \u0085 for C1 ones, \u2028 and \u2029 for
// the line separators), a backslash becomes \\, and a byte that is not UTF-8 becomes \xNN. The
// rest is kept as it is.
std::string LogText(std::string_view value);

}  // namespace gameserver
