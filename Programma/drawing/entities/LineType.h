#pragma once

#include "core/PointArray.h"
#include "core/PtrArray.h"
#include "drawing/entities/Symbol.h"
#include "platform/CString.h"

#include <cstdint>

class CArchive;
class CFile;

// A symbol repeated along the curves stroked with a line type.
class CLineTypeSymbol {
public:
    virtual ~CLineTypeSymbol() = default;

    CSymbol m_symbol;
    double m_scale = 1.0;
    double m_offset = 0.0;    // from the start of each repeat
    double m_spacing = 10.0;  // between consecutive symbols
    double m_angle = 0.0;     // radians
    int32_t m_align = 1;      // non-zero: turns with the curve's tangent
};

// How an outline is stroked: continuous, or a repeating walk of pen-down and
// pen-up steps (dash point x: step length, y: sideways offset at its end,
// kind: non-zero pen down), with symbols repeated along the curve.
class CLineType {
public:
    CLineType() = default;
    explicit CLineType(const char* name) : m_name(name) {}
    CLineType(const CLineType& other) { CopyFrom(other); }
    CLineType& operator=(const CLineType& other);
    virtual ~CLineType() = default;

    void CopyFrom(const CLineType& other);

    // The record: version, description, adjust flag, solid flag, scale,
    // weight, dash points (x, y, pen byte), symbol list, then the name when
    // withName. For enclosing streams: false after the version message or
    // when a symbol cannot be read, CArchiveException on damaged data; the
    // line type changes only on success.
    bool Read(CArchive& ar, bool withName);
    // False when a symbol's curves could not be written (the stream is then
    // incomplete).
    bool Write(CArchive& ar, bool withName) const;
    // Whole streams: damaged data is reported; 1 on success.
    int Read(CFile& file, bool withName);
    int Write(CFile& file, bool withName) const;

    // A ".lnp" file: the record without name; the name is the file's base
    // name (set only when the file was read). Saved through a temporary file.
    int ReadFile(const char* path);
    int WriteFile(const char* path) const;

    // Pattern length: the sum of the dash steps of a dashed type, else the
    // first symbol's spacing, else 0; has-offsets when a step moves sideways.
    void ComputePatternLength();
    // 1 when every dash point from the second on is pen down.
    int IsAllPenDown() const;

    CString m_name = "Unnamed";      // empty: a slot removed from a drawing
    CString m_description;
    double m_scale = 1.0;            // multiplies every pattern length
    double m_weight = 0.25;          // millimetres, for "ByLinetype" entities
    int32_t m_solid = 1;             // non-zero: continuous, dash points ignored
    CPointArray m_dashPoints;
    double m_patternLength = 0.0;    // derived, never stored
    int32_t m_hasOffsets = 0;        // derived
    CPtrArrayEx<CLineTypeSymbol> m_symbols;
    int32_t m_adjustPatternLength = 0;  // stretch to a whole number of repeats
};

// The least bytes of one stored record with name, and of one symbol entry.
constexpr uint64_t kLineTypeMinRecordBytes = 4 + 4 + 4 + 4 + 8 + 8 + 4 + 4 + 4 + 4;
constexpr uint64_t kLineTypeSymbolMinBytes = 4 + 4 + 8 * 4 + 4;
constexpr uint64_t kLineTypeDashPointBytes = 17;
