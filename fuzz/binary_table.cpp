// Fuzzes the binary form of data tables: record framing, numbers, 7-bit string lengths, int lists.
#include "support/table_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zorvek::fuzz::LoadTableAndRoundTrip(data, size, zorvek::GMLoadType::Bytes);
    return 0;
}
