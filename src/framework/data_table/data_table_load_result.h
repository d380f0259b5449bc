// Outcome of building a data table from a loaded asset.
#pragma once

#include <cstddef>
#include <string>

namespace framework {

class DataTableBase;

struct DataTableLoadResult {
    // The new table on success, nullptr on failure.
    const DataTableBase* dataTable = nullptr;
    // Empty on success, otherwise the failure message the game logs.
    std::string errorMessage;
    // Where the failure is: the 1-based line of a text asset or record of a binary one; 0 when it
    // concerns the table as a whole.
    std::size_t line = 0;

    bool Succeeded() const { return dataTable != nullptr; }
};

}  // namespace framework
