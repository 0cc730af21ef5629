#pragma once

#include "core/PtrArray.h"

#include <cstdint>
#include <vector>

class CLineType;
class CTLXCurves;

// One primitive of a pattern path, with float coordinates relative to the
// path origin. By type: 0 line (values 1-4 start and end), 1 line on from
// the previous segment's end (values 3, 4), 2 arc (centre, start angle,
// signed sweep, radius), 3 circle (centre, value 5 radius), 4 and 5 a line
// and an arc that bound no flood fill, 6 a flood-fill seed (seed, width and
// height of the area), 7 a colour and width change (value 5 the weight in
// hundredths of a millimetre, negative: the entity's own), 8 and above one
// character of that code (position, value 5 rotation).
class CPatternSegment
{
public:
    enum Type : uint8_t {
        kLine = 0, kLineTo = 1, kArc = 2, kCircle = 3, kLineNoBorder = 4, kArcNoBorder = 5,
        kFillSeed = 6, kColorChange = 7, kFirstCharacter = 8, kUnset = 255,
    };
    // Colour index -99 leaves the pen as it is; other negative indices take
    // the context's override colour.
    static constexpr int16_t kKeepPen = -99;

    virtual ~CPatternSegment() = default;

    uint8_t m_type = kUnset;
    int16_t m_color = 0;
    float m_values[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
};

// The cached display list of an entity: lines, arcs, circles, fill seeds,
// colour changes and characters relative to an origin (the first point any
// add operation was given), and the dashing engine that lays a line type's
// pattern over lines and arcs, keeping the dash phase from one call of a run
// to the next so that a dashed polyline continues its pattern across spans.
class CPatternPath
{
public:
    CPatternPath() = default;
    virtual ~CPatternPath() = default;
    CPatternPath(const CPatternPath&) = delete;
    CPatternPath& operator=(const CPatternPath&) = delete;

    int GetCount() const { return m_segments.GetSize(); }
    const CPatternSegment* GetAt(int index) const { return m_segments.GetItem(index); }
    int AddSegment(const CPatternSegment& segment);
    // Deletes the segments and starts a new repetition budget; the origin
    // stays.
    void RemoveAll();
    // Replaces the segments and the origin by copies of the other path's.
    void CopyFrom(const CPatternPath& other);

    bool HasOrigin() const { return m_originSet; }
    double GetOriginX() const { return m_originX; }
    double GetOriginY() const { return m_originY; }

    // --- Segments (coordinates absolute; stored relative to the origin) --

    void AddLine(double x1, double y1, double x2, double y2, int16_t color, bool noBorder = false);
    void AddLineTo(double x, double y);
    void AddLineToIfStarted(double x, double y);
    void AddArc(double cx, double cy, double radius, double startAngle, double sweep,
                int16_t color, bool noBorder = false);
    void AddCircle(double cx, double cy, double radius, int16_t color);
    void AddFillPoint(double x, double y, int16_t color, double width, double height);
    void AddColorChange(int16_t color, double weight);
    void AddTypedPoint(uint8_t code, double x, double y, double rotation);

    // --- Dashing -----------------------------------------------------

    // The length below which (times 10) a pattern is drawn plain.
    void SetTolerance(double tolerance) { m_tolerance = tolerance; }
    double GetTolerance() const { return m_tolerance; }
    // The dash table for a line type at a scale; with a fitted length
    // (above 1e-7, for types that fit whole repetitions) the pattern is
    // stretched to the nearest whole number of repetitions of it.
    void BuildDashes(const CLineType& lineType, double fittedLength, double scale);
    double GetUnitLength() const { return m_unitLength; }
    void StartRun(double x, double y, int16_t color);
    // Dashes from the current point to (x, y); with finish the last, partial
    // offset piece reaches the end point.
    void LineTo(double x, double y, bool hasOffsets, bool finish);
    void ArcTo(double cx, double cy, double radius, double startAngle, double sweep, double endX,
               double endY, bool hasOffsets, bool finish);
    void LineToStyled(double x, double y, const CLineType* lineType);
    void AddStyledLine(double x1, double y1, double x2, double y2, const CLineType* lineType,
                       double scale, int16_t color);
    void AddStyledLinePhased(double x1, double y1, double x2, double y2, const CLineType* lineType,
                             double scale, int16_t color, double phase);
    void AddStyledCircle(double cx, double cy, double radius, const CLineType* lineType,
                         double scale, int16_t color);
    void AddStyledArc(double cx, double cy, double radius, double startAngle, double sweep,
                      const CLineType* lineType, double scale, int16_t color);
    // True once a walk met more repetitions than a path may hold; the path
    // is then incomplete and should be drawn plainly.
    bool IsOverflowed() const { return m_overflowed; }
    // The dash table built last dashes the line type: it has a pattern of
    // at least two steps no shorter than ten tolerances.
    bool IsDashed(const CLineType* lineType) const;

    // --- Conversion --------------------------------------------------

    // One entity per line, arc and circle segment on the collection, with the
    // colour, layer and weight in force (colour changes change them).
    void AppendAsEntities(CTLXCurves& target, int16_t color, int16_t layer, int16_t weight) const;

    // False for a path built that is to be drawn plainly instead (too many
    // dashes, a symbol that could not be placed).
    bool m_drawable = true;
    // The pattern scale the path was built at; 0 before it was built.
    double m_builtScale = 0.0;

private:
    struct Dash
    {
        double length;
        double offset;
        bool penDown;
    };

    void SetOriginOnce(double x, double y);
    void Add(uint8_t type, int16_t color, double v1, double v2, double v3, double v4, double v5);
    const Dash& NextDash() const;
    void AdvanceDash();
    // Counts repetitions against the path's budget; false once it is spent.
    bool Spend(double length);
    // Walks the dash elements over a stretch of the length: for every piece
    // its element, where it starts along the stretch, its size, whether it
    // continues an element begun before the stretch and whether it ends its
    // element; the phase carries on to the next stretch.
    template <typename Piece>
    void WalkDashes(double length, Piece piece);
    void OffsetPiece(double x, double y, bool penDown);
    // The last, partial offset piece to the end point.
    void FinishOffsets(double x, double y, bool finish);
    void AppendSegment(CTLXCurves& target, const CPatternSegment& s, int16_t color, int16_t layer,
                       int16_t weight, double& lastX, double& lastY) const;

    CPtrArrayEx<CPatternSegment> m_segments;
    double m_currentX = 0.0;
    double m_currentY = 0.9;
    double m_dashStartX = 0.0;
    double m_dashStartY = 0.0;
    bool m_dashOpen = false;
    int m_dashIndex = -1;         // the last completed element
    double m_consumed = 0.0;      // used of the next element
    bool m_firstPiece = true;
    bool m_previousPenDown = false;
    int16_t m_runColor = 0;
    std::vector<Dash> m_dashes;
    double m_unitLength = 0.0;
    double m_tolerance = 0.02;
    // Repetitions of a pattern one path may hold; a denser one is drawn plain.
    static constexpr double kRepetitionBudget = 200000.0;
    double m_repetitionsLeft = kRepetitionBudget;
    bool m_overflowed = false;
    double m_originX = 0.0;
    double m_originY = 0.0;
    bool m_originSet = false;
};
