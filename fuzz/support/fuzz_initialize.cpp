// Linked into every fuzz target: the parsers log every input they refuse, and a fuzzer makes
// millions of them.
#include <string_view>

#include "engine/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetHandler([](engine::LogLevel, std::string_view) {});
    return 0;
}
