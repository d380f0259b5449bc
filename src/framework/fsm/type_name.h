// Readable class names for logs and traces ("ProcedureLaunch" rather than a mangled name).
#pragma once

#include <string>
#include <typeindex>

namespace framework {

// The class name without namespaces, e.g. "ProcedureLaunch" for startup::ProcedureLaunch.
std::string ShortTypeName(std::type_index type);

}  // namespace framework
