// The asset forms a data table can be built from.
#pragma once

namespace framework {

enum class DataTableLoadType {
    Text = 0,    // UTF-8 lines, tab-separated columns, "#" comment lines
    Bytes = 1,   // length-prefixed binary row records
    Stream = 2,  // the binary records handed to the rows as a stream
};

}  // namespace framework
