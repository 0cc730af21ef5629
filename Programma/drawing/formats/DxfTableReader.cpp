/*
 * Turns the groups of one table entry into a fixed-size record. Each reader first sets its record
 * to starting values, then hands ReadEntry a lambda that picks a field by group code, so a group
 * absent from the entry leaves its starting value in place. Names pass through a UTF-8 conversion
 * steered by m_utf8, and numbers are parsed by the shared m_reader, whose position moves on with
 * each entry. On a false result the record may be partly filled.
 */
#include "drawing/formats/DxfTableReader.h"

#include "drawing/formats/DxfEntityReader.h"
#include "drawing/formats/DxfReader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The reals and integers tables are keyed by group code, and the Dxf…Index functions turn a code
// into its array slot. A code added here must be one its index function knows, as the result is
// used unchecked.
void SetDimStyleDefaults(DxfDimStyleRecord& r)
{
    std::memset(&r, 0, sizeof r);
    for (const int code : {6, 7})
        DxfCopyName(r.values.strings[DxfDimStringIndex(code)], "CLOSEDFILLED");
    r.dimLineColor = -2;
    const struct {
        int code;
        double value;
    } reals[] = {{40, 1.0}, {41, 2.0}, {42, 1.0}, {43, 5.0},  {44, 2.0}, {140, 5.0},
                 {141, 2.0}, {143, 25.4}, {146, 1.0}, {147, 2.0}};
    for (const auto& real : reals)
        r.values.reals[DxfDimRealIndex(real.code)] = real.value;
    const struct {
        int code;
        int32_t value;
    } integers[] = {{177, -2}, {178, -2}, {371, -2}, {372, -2}, {171, 4}, {179, 2}, {271, 4},
                    {272, 4},  {273, 1},  {274, 4},  {277, 1},  {278, '.'}, {283, 1}};
    for (const auto& integer : integers)
        r.values.integers[DxfDimIntIndex(integer.code)] = integer.value;
}

}  // namespace

// The callback must return true for codes it does not use, since false ends the walk at once with
// the rest of the entry unread.
template <typename Take>
bool DxfTableReader::ReadEntry(Take&& take)
{
    while (m_reader.ReadGroup()) {
        if (m_reader.Code() == 0) {
            // The code 0 pair belongs to whatever follows, so it is put back for the caller's next
            // read.
            m_reader.Unread();
            return true;
        }
        if (!take(m_reader.Code()))
            return false;
    }
    return false;
}

void DxfTableReader::CopyName(char* target, size_t size)
{
    // The converted string is a temporary that lives until the end of this statement, long enough
    // for the copy.
    DxfCopyName(target, size, DxfEntityReader::ToUtf8(m_reader.Value(), m_utf8).c_str());
}

// Reads 16 bits and keeps the lower eight: 257 gives 1, -1 gives 255. out is untouched on failure.
bool DxfTableReader::LowByte(uint8_t& out)
{
    int16_t value = 0;
    if (!m_reader.Int16(value))
        return false;
    out = static_cast<uint8_t>(value & 0xFF);
    return true;
}

// Elements past the record's 30 are passed over; the count is the number kept.
bool DxfTableReader::ReadLineType(DxfLineTypeRecord& r, double lineTypeScale)
{
    std::memset(&r, 0, sizeof r);
    const bool read = ReadEntry([&](int code) {
        double element = 0.0;
        switch (code) {
        case 2: CopyName(r.name, sizeof r.name); return true;
        case 3: CopyName(r.description, sizeof r.description); return true;
        case 40: return m_reader.Real(r.patternLength);
        case 70: return LowByte(r.flags);
        case 49:
            if (!m_reader.Real(element))
                return false;
            if (r.elementCount < kDxfMaxLineTypeElements)
                r.elements[r.elementCount++] = element;
            return true;
        default: return true;
        }
    });
    // Scaling waits until the whole entry is read, as group order is then irrelevant. With scale
    // 2, elements 0.5 and -0.25 become 1.0 and -0.5.
    if (lineTypeScale > 0.0) {
        for (int i = 0; i < r.elementCount; ++i)
            r.elements[i] *= lineTypeScale;
        r.patternLength *= lineTypeScale;
    }
    return read;
}

bool DxfTableReader::ReadLayer(DxfLayerRecord& r, std::string& lineTypeName)
{
    std::memset(&r, 0, sizeof r);
    r.on = 1;
    r.plot = 1;
    lineTypeName.clear();
    return ReadEntry([&](int code) {
        int16_t value = 0;
        switch (code) {
        case 2: CopyName(r.name, sizeof r.name); return true;
        case 6: lineTypeName = DxfEntityReader::ToUtf8(m_reader.Value(), m_utf8); return true;
        case 70: return LowByte(r.flags);
        case 370: return m_reader.Int16(r.lineWeight);
        case 62:
            if (!m_reader.Int16(value))
                return false;
            // A negative colour switches the layer off and its magnitude is the colour: -7 gives
            // on 0, colour 7. A positive value leaves on as it was.
            r.on = value < 0 ? 0 : r.on;
            // Widening to int first lets -32768 become 32768, which is then capped at 32767 to fit
            // the field.
            r.color = static_cast<int16_t>(std::min(std::abs(int{value}), int{INT16_MAX}));
            return true;
        case 290:
            if (!m_reader.Int16(value))
                return false;
            r.plot = value != 0 ? 1 : 0;
            return true;
        default: return true;
        }
    });
}

bool DxfTableReader::ReadTextStyle(DxfTextStyleRecord& r)
{
    std::memset(&r, 0, sizeof r);
    return ReadEntry([&](int code) {
        switch (code) {
        case 2: CopyName(r.name, sizeof r.name); return true;
        case 3: CopyName(r.fontFile, sizeof r.fontFile); return true;
        case 40: return m_reader.Real(r.fixedHeight);
        case 41: return m_reader.Real(r.widthFactor);
        case 42: return m_reader.Real(r.lastHeight);
        case 50: return m_reader.Real(r.obliqueAngle);
        case 70: return LowByte(r.flags);
        case 71: return LowByte(r.generationFlags);
        default: return true;
        }
    });
}

// The group-5 arrow block and group 278 are not taken from the entry.
bool DxfTableReader::ReadDimStyle(DxfDimStyleRecord& r)
{
    SetDimStyleDefaults(r);
    return ReadEntry([&](int code) {
        uint8_t flags = 0;
        if (code == 2) {
            CopyName(r.name, sizeof r.name);
            return true;
        }
        if (code == 70) {
            if (!LowByte(flags))
                return false;
            r.flags = flags;
            return true;
        }
        if (code == 176)
            return m_reader.Int16(r.dimLineColor);
        // A negative index means the code is not of that kind, so the lookups run in turn:
        // strings, reals, integers.
        if (const int i = DxfDimStringIndex(code); i >= 0) {
            if (code != 5)
                CopyName(r.values.strings[i], kDxfNameSize);
            return true;
        }
        if (const int i = DxfDimRealIndex(code); i >= 0)
            return m_reader.Real(r.values.reals[i]);
        // Code 278 falls through to the final return, so the '.' set by the defaults stays.
        if (const int i = DxfDimIntIndex(code); i >= 0 && code != 278) {
            int16_t value = 0;
            if (!m_reader.Int16(value))
                return false;
            r.values.integers[i] = value;
        }
        return true;
    });
}
