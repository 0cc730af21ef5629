#pragma once

#include "drawing/entities/CurveKindData.h"
#include "drawing/styles/StoredFieldIO.h"
#include "drawing/entities/DrawingLock.h"
#include "drawing/entities/GkCurvePtr.h"

#include "core/Point2D.h"
#include "core/PointArray.h"
#include "platform/CString.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CArchive;
class CDimStyle;
class CPatternPath;
class CTLXCurves;

// What the seven dimension records (kinds 17-23) share after their own
// definition fields: the forced text, the dimension's own copy of its style,
// the measured value and the caches built from the definition (text box,
// generated entities, pattern paths).
class CDimData : public CCurveKindData
{
public:
    // pathCount: the pattern paths the kind draws with (0 to 2).
    explicit CDimData(int pathCount);
    ~CDimData() override;
    CDimData(const CDimData&) = delete;
    CDimData& operator=(const CDimData&) = delete;

    // Drops what the next drawing rebuilds: the text box of kinds 17-21;
    // frames and leaders empty their pattern paths instead.
    void FreeCaches() override;
    // Deletes the style, the text box, the generated set and the paths.
    void FreeGeometry();
    void SetTolerance(double tolerance) override;

    CString m_forcedText;
    std::unique_ptr<CDimStyle> m_style;
    // The caches built from the definition (GenerateDimCurves), also while
    // the drawing code reads the dimension const.
    mutable double m_measuredValue = 0.0;
    mutable GkCurvePtr m_textBox;
    mutable std::unique_ptr<CTLXCurves> m_generated;
    mutable std::unique_ptr<CPatternPath> m_patterns[2];
    // Held while the drawing code remakes and draws the caches above.
    CDrawingLock m_drawingLock;

protected:
    // The common part of a copy: forced text, measured value, the style, the
    // generated entities; new empty paths; no text box, so the copy
    // regenerates on its first drawing.
    void CopyCommonFrom(const CDimData& other);
    void EmptyPatterns();
    // After the definition fields: the forced text (kinds 17-21 only) and the
    // style with its name. Reading answers false when the style's version is
    // newer than this program knows; damage throws CArchiveException.
    void WriteTail(CArchive& ar, bool withForcedText) const;
    bool ReadTail(CArchive& ar, bool withForcedText);

private:
    int m_pathCount;
};

// --- Definition fields, in their stored order ---------------------------------

struct CDimLinearFields  // kind 17
{
    CPoint2D m_defPoint1, m_defPoint2;
    int32_t m_reserved[4] = {0, 0, 0, 0};
    CPoint2D m_dimLineStart, m_dimLineEnd;
    CPoint2D m_pieceEnd1, m_pieceEnd2;  // equal: the dimension line is one piece
    CPoint2D m_leaderStart, m_leaderEnd;  // both (0, 0): no leader
    double m_rotation = 0.0;
    int16_t m_mode = 0;  // 0 automatic, 1 horizontal, 2 vertical, 3 aligned
    double m_obliqueAngle = 0.0;
    uint8_t m_oblique = 0;
    uint8_t m_textAngleFixed = 0;
    double m_textAngle = 0.0;
    uint8_t m_userPositioned = 0;
    CPoint2D m_textPoint;

    static constexpr bool kForcedText = true;
    template <typename Self, typename IO>
    static void Transfer(Self& s, IO& io)
    {
        io(s.m_defPoint1)(s.m_defPoint2);
        for (auto& word : s.m_reserved)
            io(word);
        io(s.m_dimLineStart)(s.m_dimLineEnd)(s.m_pieceEnd1)(s.m_pieceEnd2)(s.m_leaderStart)(s.m_leaderEnd);
        io(s.m_rotation)(s.m_mode)(s.m_obliqueAngle)(s.m_oblique)(s.m_textAngleFixed)(s.m_textAngle);
        io(s.m_userPositioned)(s.m_textPoint);
    }
};

struct CDimArcLengthFields  // kind 18
{
    double m_arcRadius = 0.0;
    double m_startAngle = 0.0;  // the measured arc runs counter-clockwise
    double m_endAngle = 0.0;
    CPoint2D m_centre;
    int32_t m_reserved[2] = {0, 0};
    double m_dimArcRadius = 0.0;
    double m_pieceAngle1 = 0.0;  // both 0: the dimension arc is one piece
    double m_pieceAngle2 = 0.0;
    CPoint2D m_leaderStart, m_leaderEnd;
    uint8_t m_textAngleFixed = 0;
    double m_textAngle = 0.0;
    uint8_t m_userPositioned = 0;
    CPoint2D m_textPoint;

    static constexpr bool kForcedText = true;
    template <typename Self, typename IO>
    static void Transfer(Self& s, IO& io)
    {
        io(s.m_arcRadius)(s.m_startAngle)(s.m_endAngle)(s.m_centre);
        for (auto& word : s.m_reserved)
            io(word);
        io(s.m_dimArcRadius)(s.m_pieceAngle1)(s.m_pieceAngle2)(s.m_leaderStart)(s.m_leaderEnd);
        io(s.m_textAngleFixed)(s.m_textAngle)(s.m_userPositioned)(s.m_textPoint);
    }
};

struct CDimOrdinateFields  // kind 19
{
    CPoint2D m_datumPoint, m_featurePoint, m_leaderEnd;
    int32_t m_reserved[2] = {0, 0};
    int32_t m_axis = 0;  // 1 measures x, 2 measures y
    uint8_t m_textAngleFixed = 0;
    double m_textAngle = 0.0;

    static constexpr bool kForcedText = true;
    template <typename Self, typename IO>
    static void Transfer(Self& s, IO& io)
    {
        io(s.m_datumPoint)(s.m_featurePoint)(s.m_leaderEnd);
        for (auto& word : s.m_reserved)
            io(word);
        io(s.m_axis)(s.m_textAngleFixed)(s.m_textAngle);
    }
};

struct CDimAngularFields  // kind 20
{
    CPoint2D m_line1Start, m_line1End, m_line2Start, m_line2End;
    int16_t m_mode = 0;  // 0, 1 three points (vertex = line 1 start); 2 two lines
    int32_t m_references[4] = {0, 0, 0, 0};  // 1a, 1b, 2a, 2b
    uint8_t m_linesSwapped = 0;
    uint8_t m_line1Reversed = 0;
    uint8_t m_line2Reversed = 0;
    CPoint2D m_centre;
    double m_radius = 0.0;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
    double m_gapStart = 0.0;  // both 0: no limits
    double m_gapEnd = 0.0;
    CPoint2D m_leaderStart, m_leaderEnd;
    uint8_t m_textAngleFixed = 0;
    double m_textAngle = 0.0;
    uint8_t m_textMoved = 0;
    CPoint2D m_textPosition;

    static constexpr bool kForcedText = true;
    template <typename Self, typename IO>
    static void Transfer(Self& s, IO& io)
    {
        io(s.m_line1Start)(s.m_line1End)(s.m_line2Start)(s.m_line2End)(s.m_mode);
        for (auto& word : s.m_references)
            io(word);
        io(s.m_linesSwapped)(s.m_line1Reversed)(s.m_line2Reversed)(s.m_centre)(s.m_radius);
        io(s.m_startAngle)(s.m_endAngle)(s.m_gapStart)(s.m_gapEnd)(s.m_leaderStart)(s.m_leaderEnd);
        io(s.m_textAngleFixed)(s.m_textAngle)(s.m_textMoved)(s.m_textPosition);
    }
};

struct CDimRadialFields  // kind 21
{
    double m_radius = 0.0;
    double m_lineLength = 0.0;
    double m_angle = 0.0;
    CPoint2D m_centre;
    uint8_t m_diameter = 0;
    int32_t m_references[2] = {0, 0};
    CPoint2D m_leaderStart, m_leaderEnd;
    uint8_t m_textAngleFixed = 0;
    double m_textAngle = 0.0;
    uint8_t m_textMoved = 0;
    CPoint2D m_textPosition;

    static constexpr bool kForcedText = true;
    template <typename Self, typename IO>
    static void Transfer(Self& s, IO& io)
    {
        io(s.m_radius)(s.m_lineLength)(s.m_angle)(s.m_centre)(s.m_diameter);
        for (auto& word : s.m_references)
            io(word);
        io(s.m_leaderStart)(s.m_leaderEnd)(s.m_textAngleFixed)(s.m_textAngle)(s.m_textMoved);
        io(s.m_textPosition);
    }
};

// The cells of a tolerance frame; symbols are character codes of the symbol
// font, 0 for none. Indices: [row][column a, b (, c)].
struct CDimFrameText
{
    uint8_t m_characteristic[2] = {0, 0};
    uint8_t m_diameter[2][2] = {};
    CString m_tolerance[2][2];
    uint8_t m_condition[2][2] = {};
    CString m_datum[2][3];
    uint8_t m_datumCondition[2][3] = {};
    CString m_zoneHeight;
    CString m_datumIdentifier;
    uint8_t m_zoneSymbol = 0;

    // The stored order goes column by column through the two rows.
    template <typename Self, typename IO>
    static void Transfer(Self& s, IO& io)
    {
        io(s.m_characteristic[0])(s.m_characteristic[1]);
        for (auto& row : s.m_diameter)
            io(row[0])(row[1]);
        for (auto& row : s.m_condition)
            io(row[0])(row[1]);
        for (int column = 0; column < 2; ++column)
            io(s.m_tolerance[0][column])(s.m_tolerance[1][column]);
        for (auto& row : s.m_datumCondition)
            io(row[0])(row[1])(row[2]);
        for (int column = 0; column < 3; ++column)
            io(s.m_datum[0][column])(s.m_datum[1][column]);
        io(s.m_zoneHeight)(s.m_datumIdentifier)(s.m_zoneSymbol);
    }
};

struct CDimFrameFields  // kind 22
{
    CPoint2D m_anchor;
    double m_angle = 0.0;
    CDimFrameText m_frameText;

    static constexpr bool kForcedText = false;
    template <typename Self, typename IO>
    static void Transfer(Self& s, IO& io)
    {
        io(s.m_anchor)(s.m_angle).Nested(s.m_frameText);
    }
};

// How a leader's text hangs off its last vertex (19 stored bytes).
struct CLeaderSettings
{
    int16_t m_words[3] = {0, 0, 0};
    uint8_t m_byte0 = 0;
    int32_t m_value = 3;
    int16_t m_leftAttachment = 1;
    int16_t m_rightAttachment = 1;
    uint8_t m_keepLeftAligned = 0;
    uint8_t m_frame = 0;
    uint8_t m_underlineLast = 0;

    template <typename Self, typename IO>
    static void Transfer(Self& s, IO& io)
    {
        io(s.m_words[0])(s.m_words[1])(s.m_words[2])(s.m_byte0)(s.m_value);
        io(s.m_leftAttachment)(s.m_rightAttachment)(s.m_keepLeftAligned)(s.m_frame)(s.m_underlineLast);
    }
};

struct CDimLeaderFields  // kind 23
{
    CPointArray m_vertices;  // the first is the arrow tip
    uint8_t m_spline = 0;
    CLeaderSettings m_settings;
    std::vector<CString> m_lines;
    std::optional<CDimFrameText> m_frameText;
    double m_textAngle = 0.0;

    static constexpr bool kForcedText = false;
    template <typename Self, typename IO>
    static void Transfer(Self& s, IO& io)
    {
        io(s.m_vertices)(s.m_spline).Nested(s.m_settings);
        io(s.m_lines)(s.m_frameText)(s.m_textAngle);
    }
};

// One record class per dimension kind: its definition fields, then the
// common part. Write and Read follow the fields' one Transfer list.
template <typename Fields, int PathCount>
class CDimRecord : public CDimData, public Fields
{
public:
    CDimRecord() : CDimData(PathCount) {}

    void CopyFrom(const CDimRecord& other)
    {
        if (&other == this)
            return;
        static_cast<Fields&>(*this) = static_cast<const Fields&>(other);
        CopyCommonFrom(other);
    }

    void Write(CArchive& ar) const
    {
        CStoredFieldWriter io(ar);
        Fields::Transfer(static_cast<const Fields&>(*this), io);
        WriteTail(ar, Fields::kForcedText);
    }

    // Fills a freshly constructed record. False when the style's version is
    // newer than this program knows; damage throws CArchiveException.
    bool Read(CArchive& ar)
    {
        CStoredFieldReader io(ar);
        Fields::Transfer(static_cast<Fields&>(*this), io);
        return ReadTail(ar, Fields::kForcedText);
    }
};

class CDimLinearData : public CDimRecord<CDimLinearFields, 2> {};        // kind 17
class CDimArcLengthData : public CDimRecord<CDimArcLengthFields, 2> {};  // kind 18
class CDimOrdinateData : public CDimRecord<CDimOrdinateFields, 0> {};    // kind 19
class CDimAngularData : public CDimRecord<CDimAngularFields, 2> {};      // kind 20
class CDimRadialData : public CDimRecord<CDimRadialFields, 2> {};        // kind 21

// The name kind 18 goes by in the entity's kind list.
using CDimArcAngleData = CDimArcLengthData;

// Kinds 22 and 23 keep no text box; their pattern paths are the cache.
class CDimFrameData : public CDimRecord<CDimFrameFields, 1>              // kind 22
{
public:
    void FreeCaches() override { EmptyPatterns(); }
};
class CDimLeaderData : public CDimRecord<CDimLeaderFields, 1>            // kind 23
{
public:
    void FreeCaches() override { EmptyPatterns(); }
};

// Arrows moved outside under a style that suppresses them: the piece ends
// are then the dimension line's own ends, and no arrowheads are drawn.
bool LinearArrowsSuppressed(const CDimLinearData& dim, const CDimStyle& style);
