#pragma once

#include "drawing/styles/StyleFileVersion.h"
#include "platform/Archive.h"

#include <cstdint>
#include <memory>
#include <utility>

// Reads the stream form shared by the style tables (version text, int32
// count, the records with name) into a fresh table: duplicate names become
// name_1, name_2 ..., "Standard" is added when missing, and the table changes
// only on success. False after a version message, CArchiveException on damage.
template <typename Style, typename Table>
bool ReadStyleTable(CArchive& ar, uint64_t minRecordBytes, Table& table)
{
    if (!ReadStyleVersion(ar))
        return false;
    const uint32_t count = ar.ReadCount(minRecordBytes);
    Table read;
    read.RemoveAll();
    for (uint32_t i = 0; i < count; ++i) {
        auto style = std::make_unique<Style>();
        // A refused record's length is unknown, so nothing after it can be found.
        if (!style->Read(ar, true))
            return false;
        read.MakeNameUnique(*style);
        read.Insert(std::move(style));
    }
    read.EnsureStandard();
    table = std::move(read);
    return true;
}
