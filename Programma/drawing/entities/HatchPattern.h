#pragma once

#include "core/PtrArray.h"
#include "drawing/entities/LineType.h"
#include "drawing/entities/Symbol.h"
#include "platform/CString.h"

#include <cstdint>

class CArchive;
class CFile;

// One family of parallel hatch lines, stroked with its own line type.
class CHatchLine {
public:
    virtual ~CHatchLine() = default;

    void CopyFrom(const CHatchLine& other) { *this = other; }
    // Version text, the line type with name, colour, weight, angle, shift,
    // spacing, origin. False after a version message (of the line or its
    // line type), CArchiveException on damage; unchanged unless read.
    bool Read(CArchive& ar);
    bool Write(CArchive& ar) const;

    CLineType m_lineType;
    int16_t m_color = 0;        // 0 or less: the region's own colour
    int16_t m_lineWeight = 0;   // hundredths of a millimetre, used when above 0
    double m_angle = 0.0;       // radians, relative to the pattern's angle
    double m_shift = 0.0;       // along the lines, from one line to the next
    double m_spacing = 10.0;    // between lines; the sign chooses the side
    double m_originX = 0.0;
    double m_originY = 0.0;
};

// One grid of symbols repeated over a region.
class CHatchSymbol {
public:
    virtual ~CHatchSymbol() = default;

    void CopyFrom(const CHatchSymbol& other) { *this = other; }
    // Version text, the symbol with name, colour, weight, rotation, scale
    // (rotation first), grid angle, skew angle, spacings, origin.
    bool Read(CArchive& ar);
    bool Write(CArchive& ar) const;

    CSymbol m_symbol;
    int16_t m_color = 0;
    int16_t m_lineWeight = 0;
    double m_scale = 1.0;
    double m_rotation = 0.0;     // of each symbol, radians
    double m_gridAngle = 0.0;    // direction of the rows, radians
    double m_skewAngle = 0.0;    // rows shift by tan(skew) x row spacing
    double m_spacing = 0.0;      // along a row
    double m_rowSpacing = 20.0;  // between rows; the sign chooses the side
    double m_originX = 0.0;
    double m_originY = 0.0;
};

// An owning array of hatch lines or symbols with its stream form: version
// text, int32 count, the records.
template <typename T>
class CHatchRecordArray : public CPtrArrayEx<T> {
public:
    CHatchRecordArray() = default;
    CHatchRecordArray(const CHatchRecordArray& other) { CopyFrom(other); }
    CHatchRecordArray& operator=(const CHatchRecordArray& other)
    {
        if (this != &other)
            CopyFrom(other);
        return *this;
    }

    int AddCopy(const T& record) { return this->Add(std::make_unique<T>(record)); }
    T* AddNew() { return this->GetAt(this->Add(std::make_unique<T>())); }
    void CopyFrom(const CHatchRecordArray& other)
    {
        this->RemoveAll();
        for (int i = 0; i < other.GetSize(); ++i)
            AddCopy(*other.GetAt(i));
    }
    // False after a version message (of the array or of a record): a
    // refused record's length is unknown, so nothing after it can be found.
    bool Read(CArchive& ar, uint64_t minRecordBytes);
    bool Write(CArchive& ar) const;
};

using CHatchLineArray = CHatchRecordArray<CHatchLine>;
using CHatchSymbolArray = CHatchRecordArray<CHatchSymbol>;

// A fill of region entities: an optional flood fill, families of lines and
// grids of symbols.
class CHatchPattern {
public:
    CHatchPattern() = default;
    CHatchPattern(const CHatchPattern&) = default;
    CHatchPattern& operator=(const CHatchPattern&) = default;
    virtual ~CHatchPattern() = default;

    void CopyFrom(const CHatchPattern& other) { *this = other; }

    // The record: version, the name when withName, comment, family, scale,
    // angle, solid fill, fill colour, transparency, the line array and the
    // symbol array. For enclosing streams: false after a version message
    // (at any level), CArchiveException on damage; unchanged unless read.
    bool Read(CArchive& ar, bool withName);
    // False when a symbol's curves could not be written (the stream is then
    // incomplete).
    bool Write(CArchive& ar, bool withName) const;
    // Whole streams: damaged data is reported; 1 on success.
    int Read(CFile& file, bool withName);
    int Write(CFile& file, bool withName) const;
    // A ".hst" file: the record without name; the name is the file's base
    // name (set only when the file was read).
    int ReadFile(const char* path);

    CString m_name;     // empty: a slot not in use
    CString m_comment;
    CString m_family;
    double m_scale = 1.0;
    double m_angle = 0.0;           // radians
    int32_t m_solidFill = 0;
    int16_t m_fillColor = 1;
    uint8_t m_fillTransparency = 50; // percent
    CHatchLineArray m_lines;
    CHatchSymbolArray m_symbols;
};

// The least bytes of stored records.
constexpr uint64_t kHatchLineMinBytes = 4 + kLineTypeMinRecordBytes + 2 + 2 + 5 * 8;
constexpr uint64_t kHatchSymbolMinBytes = 4 + 4 + 2 + 2 + 8 * 8;
constexpr uint64_t kHatchPatternMinRecordBytes = 4 + 4 + 4 + 4 + 8 + 8 + 4 + 2 + 1 + 8 + 8;
