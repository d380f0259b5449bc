// Fuzzes the text form of data tables: line splitting, columns, cells and the row types.
#include "support/table_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zorvek::fuzz::LoadTableAndRoundTrip(data, size, zorvek::GMLoadType::Text);
    return 0;
}
