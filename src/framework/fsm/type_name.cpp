/*
 * Turns a type's mangled name into a readable class name by demangling it through the C++ ABI and
 * cutting off the namespaces.
 */
#include "framework/fsm/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace framework {

std::string ShortTypeName(std::type_index type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    const std::string full = (status == 0 && demangled != nullptr) ? demangled.get() : type.name();
    // Cut at the last "::" outside template arguments.
    int depth = 0;
    std::size_t start = 0;
    // For "a::B<c::D>" the first "::" sets start to 3, the second lies at depth 1 and is ignored,
    // giving "B<c::D>".
    for (std::size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return full.substr(start);
}

}  // namespace framework
