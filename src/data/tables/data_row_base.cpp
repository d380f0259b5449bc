/*
 * Supplies the stream overload of row parsing: it logs a warning and returns false, leaving the
 * row unchanged.
 */
#include "data/tables/data_row_base.h"

#include "engine/log.h"

namespace zorvek {

bool DataRowBase::ParseDataRow(const framework::StreamSegment&) {
    engine::Log::Warning("Parsing a data row from a stream is not implemented.");
    return false;
}

}  // namespace zorvek
