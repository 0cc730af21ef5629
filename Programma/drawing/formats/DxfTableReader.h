#pragma once
// Reads the entries of the LTYPE, LAYER, STYLE and DIMSTYLE tables of a DXF
// file into the store's records, with the defaults each kind starts from.
// Every reader takes the groups of one entry up to the next pair with code
// 0, which is left to be read again; it is false when the file ended inside
// the entry or a value was refused.

#include "drawing/formats/DxfTableRecords.h"

#include <string>

class DxfReader;

class DxfTableReader {
public:
    DxfTableReader(DxfReader& reader, bool textIsUtf8) : m_reader(reader), m_utf8(textIsUtf8) {}

    // Elements and pattern length multiplied by the scale when it is above 0.
    bool ReadLineType(DxfLineTypeRecord& record, double lineTypeScale);
    // The line type is given by name; the record's handle field is left 0.
    bool ReadLayer(DxfLayerRecord& record, std::string& lineTypeName);
    bool ReadTextStyle(DxfTextStyleRecord& record);
    bool ReadDimStyle(DxfDimStyleRecord& record);

private:
    // Calls take(code) for every group of the entry.
    template <typename Take>
    bool ReadEntry(Take&& take);
    void CopyName(char* target, size_t size);
    bool LowByte(uint8_t& out);

    DxfReader& m_reader;
    bool m_utf8;
};
