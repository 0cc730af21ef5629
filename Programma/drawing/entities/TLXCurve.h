#pragma once

#include "drawing/entities/CurveKindData.h"
#include "drawing/entities/DimParams.h"
#include "drawing/entities/GkCurvePtr.h"

#include "core/LazyPtr.h"
#include "core/OnceFlag.h"
#include "core/Point2D.h"
#include "core/Point3D.h"
#include "core/PointArray.h"
#include "core/Tolerances.h"
#include "geomlib/gk_status.h"
#include "platform/Archive.h"
#include "platform/CString.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CCurveAttributeData;
class CSlotPool;
class CDimStyle;
class CDimLinearData;
class CDimOrdinateData;
class CDimAngularData;
class CDimRadialData;
struct CDimFrameText;
struct CLeaderSettings;
class CCurveMetafileTextData;
class CLineArc;
class CLineArcArray;
class CTextStyle;
class CCurveCamData;
class CCurvePointMap;
class CCurveSmartShapeData;
class CCurveSplineData;
class CPatternPath;
class CPrintAreaData;
class CRegionData;
class COutlineTessellator;
struct CTessellationRequest;
struct CPointDivisionStyle;
class CSortedDoubleArray;
class CArchive;
class CBlockDef;
struct CBoundingBox;
class CFile;
class CTLXCurves;
class CTransform2D;
class CUndoRecorder;
struct GK_CONTOUR;

// Every object of a drawing: one record for all 28 kinds, the kind code
// choosing the behaviour. It owns its curve record, the caches derived from
// it, its per-kind data and its CAM record.
class CTLXCurve
{
public:
    enum Kind : int16_t {
        kNone = 0, kLine = 1, kConstructionLine = 2, kRay = 3, kArc = 4, kCircle = 5,
        kPolyline = 6, kSpline = 7, kEllipse = 8, kEllipticalArc = 9, kPoint = 10,
        kSmartShape = 11, kRegion = 12, kText = 13, kTextPath = 14, kMetafileText = 15,
        kRasterImage = 16, kDimLinear = 17, kDimArcAngle = 18, kDimOrdinate = 19,
        kDimAngular = 20, kDimRadial = 21, kDimFrame = 22, kDimLeader = 23, kUnused = 24,
        kBlock = 25, kAttribute = 26, kXRef = 27, kPrintArea = 28,
    };

    enum Flag : uint16_t {
        kSelected = 0x01,
        kDrawn = 0x02,
        kDragged = 0x04,
        kGrips = 0x08,
        kGeometryChanged = 0x10,
        kHighlighted = 0x20,
    };

    // State the wing and drawing code keep on an entity: copied with it,
    // never streamed. Few entities ever have it changed, so it is made on
    // the first non-const access; until then readers see one shared default.
    struct OwnerState
    {
        int32_t linkWords[5] = {-1, -1, -1, -1, -1};  // [1] owner, [2] key, [3] tag
        int32_t penStyle = 0;   // with penWidth: drawn with this pen when either is set
        int32_t penWidth = 0;
        double refX = 0.0;
        double refY = 0.0;
        uint8_t refFlag = 1;
        uint32_t fillColor = 0x00FF0000;  // pure blue, 0x00BBGGRR
        int32_t twoWords[2] = {0, 0};
        CString name;
        int32_t sevenWords[7] = {0, 0, -1, 0, 0, 1, 0};  // [4] on an ellipse: draw its frame
        CPoint3D points3D[2];
        int32_t threeWords[3] = {0, 0, 0};
    };

    explicit CTLXCurve(int32_t id);
    // An entity of a drawing of the given tolerance (see GetTolerance).
    CTLXCurve(int32_t id, double tolerance);
    virtual ~CTLXCurve();
    // Entities come from blocks of many: a drawing makes and frees them by
    // the hundred thousand. Ownership is as with plain new and delete.
    static void* operator new(std::size_t size);
    static void operator delete(void* entity, std::size_t size);
    // The pool those blocks belong to (for batches, see CEntityBatch).
    static CSlotPool& Slots();
    CTLXCurve(const CTLXCurve&) = delete;
    CTLXCurve& operator=(const CTLXCurve&) = delete;

    // --- Life -------------------------------------------------------------

    // Frees geometry, caches, kind data and CAM data; kind 0, flags 0, erase
    // stamp 0; id 0 when resetId; display properties reset when asked.
    void Clear(bool resetId, bool resetProperties);
    void ResetProperties();
    // Deep copy; the target keeps its id and erase stamp, and gets no grip or
    // marker points.
    void CopyFrom(const CTLXCurve& source);
    // Exchanges everything a copy takes (geometry, kind and its data,
    // display properties, flags, owner state, CAM data) with other, so a
    // result made apart is put in place whole; it cannot fail. Each keeps
    // its id, erase stamp and tolerance, and both drop their drawing caches.
    // Refused (false, nothing changes) between entities of other tolerances,
    // whose approximations and kind data would then be wrong.
    bool SwapContents(CTLXCurve& other) noexcept;
    void FreeGeometry();
    void FreeApproximation();
    void FreeHatchAndCaches();
    void InvalidateCaches();
    void ClearTempPoints();
    void ResetBridgeFlags();

    // --- Properties -------------------------------------------------------

    int32_t GetId() const { return m_id; }
    int32_t SetId(int32_t id) { return m_id = id; }
    int16_t GetKind() const { return m_kind; }
    int16_t GetLayer() const { return m_layer; }
    void SetLayer(int16_t layer) { m_layer = layer; }
    int16_t GetColor() const { return m_color; }
    // 0-255, -1 by layer, -2 by block; anything else becomes 7.
    void SetColor(int16_t color);
    int16_t GetLineType() const { return m_lineType; }
    void SetLineType(int16_t lineType) { m_lineType = lineType; }
    int16_t GetLineWeight() const { return m_lineWeight; }
    void SetLineWeight(int16_t lineWeight) { m_lineWeight = lineWeight; }
    float GetLineTypeScale() const { return m_lineTypeScale; }
    void SetLineTypeScale(float scale) { m_lineTypeScale = scale; }
    void CopyDisplayProperties(const CTLXCurve& source);

    // The secondary grips, filled by the grip engine on first need
    // (FillGripPoints), also for an entity read const and by several threads
    // at once; every edit empties them (ClearGripPoints).
    const CPointArray& GetGripPoints() const;
    template <typename Fill>
    const CPointArray& FillGripPoints(Fill&& fill) const
    {
        PointCaches& caches = EnsurePointCaches();
        caches.gripsMade.Run([&] { fill(caches.grips); });
        return caches.grips;
    }
    void ClearGripPoints();
    // The pattern path the drawing code built for the entity (null: none
    // yet); dropped with the other caches. It is never changed once there:
    // RemakePatternPath puts a new one in place of seen (the one read
    // before, null when none) and answers the one in place after it.
    const CPatternPath* GetPatternPath() const { return m_patternCache.Get(); }
    const CPatternPath* RemakePatternPath(const CPatternPath* seen,
                                          std::unique_ptr<CPatternPath> path) const;
    // The direction markers of the CAM display, filled on first need
    // (CamDirectionMarkers) and emptied by every edit.
    const CPointArray& GetMarkerPoints() const;
    template <typename Fill>
    const CPointArray& FillMarkerPoints(Fill&& fill) const
    {
        PointCaches& caches = EnsurePointCaches();
        caches.markersMade.Run([&] { fill(caches.markers); });
        return caches.markers;
    }
    // Makes the entity's own state from the default when it has none yet.
    OwnerState& GetOwnerState();
    // Never makes it, so drawing threads may read it side by side.
    const OwnerState& GetOwnerState() const { return m_owner ? *m_owner : DefaultOwnerState(); }

    // --- Drawing tolerance ------------------------------------------------

    // The tolerance of the drawing the entity belongs to, in drawing units:
    // the chord error of its approximations and the distance under which its
    // closure, sizes and points count as none. Its collection sets it; a
    // copy (CopyFrom) keeps its own, like its id.
    double GetTolerance() const { return m_tolerance; }
    // Drops an approximation made with another tolerance; reaches the
    // entities its kind data and CAM record hold.
    void SetTolerance(double tolerance);

    // --- Flags and state --------------------------------------------------

    uint16_t GetFlags() const
    {
        return static_cast<uint16_t>(m_flags | (m_drawn.load(std::memory_order_relaxed) ? kDrawn : 0));
    }
    bool IsSelected() const { return (m_flags & kSelected) && !IsErased(); }
    bool IsGripSelected() const { return (m_flags & kSelected) && (m_flags & kGrips) && !IsErased(); }
    // Mode 1 shows grips, mode 2 highlights only; a plain deselect (mode 0)
    // also clears the dragged bit.
    void SetSelected(bool select, int mode);
    void SetDragged(bool dragged) { SetFlag(kDragged, dragged); }
    bool IsDragged() const { return m_flags & kDragged; }
    void SetGeometryChanged(bool changed) { SetFlag(kGeometryChanged, changed); }
    bool IsGeometryChanged() const { return m_flags & kGeometryChanged; }
    // Whether the last paint drew the entity, for picking and snapping:
    // painting, which reads entities const and may run on several threads,
    // records it apart from the other flags.
    void SetVisible(bool drawn) const;
    int16_t GetEraseStamp() const { return m_eraseStamp; }
    void SetEraseStamp(int16_t stamp) { m_eraseStamp = stamp; }
    bool IsErased() const { return m_eraseStamp > 0; }
    bool IsInfinite() const { return m_kind == kConstructionLine || m_kind == kRay; }
    bool IsPlainCurve() const;
    bool IsDimension() const { return m_kind >= kDimLinear && m_kind <= kDimLeader; }
    // Nonzero when the kind's bit or group passes the mask; kinds 0 and 24
    // never pass.
    bool MatchesKindFilter(uint32_t mask) const;
    static bool KindMatchesFilter(int kind, uint32_t mask);

    // --- Geometry slots ---------------------------------------------------

    // which 0: the record to process (the approximation of unbounded and
    // curved kinds, built when missing); 2: the approximation slot as it
    // is; otherwise the geometry slot.
    GK_CURVE* GetGeometry(int which = 1);
    const GK_CURVE* GetGeometry(int which = 1) const;
    // Installs the record (a copy of it when copy) as the geometry, sets the
    // kind unless -1, and invalidates the caches. A different record still
    // in the slot is freed first.
    void SetGeometry(GK_CURVE* record, bool copy, int kind);
    // The caller owns the results.
    GK_CURVE* DetachGeometry() { return m_geometry.release(); }
    GK_CURVE* DetachProcessingGeometry();
    // Takes ownership; a kind without a processing slot frees the record.
    void SetProcessingGeometry(GK_CURVE* record);
    bool HasApproximationSlot() const;
    // A new record approximating the record (or the geometry) as a polyline;
    // null when none can be made. The caller owns it.
    GK_CURVE* BuildApproximation(const GK_CURVE* record) const;

    // --- Kind data --------------------------------------------------------

    CCurveKindData* GetKindData() const { return m_kindData.get(); }
    // Replaces the kind data record (the previous one is freed).
    void SetKindData(std::unique_ptr<CCurveKindData> data);
    CCurveSplineData* GetSplineData() const;
    CCurveSmartShapeData* GetSmartShapeData() const;
    CCurveAttributeData* GetAttributeData() const;
    template <typename Record>
    Record* GetKindDataAs() const { return dynamic_cast<Record*>(m_kindData.get()); }

    int32_t GetPointStyle() const;
    int32_t GetPointSizeMode() const;
    double GetPointSize() const;
    CString GetPointLabel() const;
    // Kind 10 with a point record only.
    void SetPointProperties(int32_t style, int32_t sizeMode, double size, const char* label);
    bool IsFixedAttribute() const;

    // The CAM record; with create, made when missing.
    CCurveCamData* GetCamData(bool create);
    const CCurveCamData* GetCamData() const { return m_camData.get(); }
    // Puts back the display attributes the entity had before it became a
    // CAM part (and, for a region, its fill and hatch).
    void RestoreDisplayFromCamData();
    // Drops the CAM record, restoring the display first when asked.
    void DeleteCamData(bool restore);
    // The heights and flags of a CAM move, when the CAM record holds them.
    bool GetStartPoint(double& zBefore, double& zAfter, uint8_t& rapid, uint8_t& special) const;
    // Remove the generated paths, work paths or plunge points of a toolpath
    // (those on layer -id), of every toolpath for a negative id.
    void RemoveToolpathPaths(int32_t toolpathId);
    void RemoveToolpathWorkPaths(int32_t toolpathId);
    void RemoveToolpathPlunges(int32_t toolpathId);
    // The loaded drawing of an external reference, else null.
    CTLXCurves* GetXRefCurves() const;
    // Kind 27: loads the referenced file again. baseFile is where a relative
    // path starts (empty: the active CAD document). A file that is missing,
    // leaves the base folder's tree, closes a loop or nests too deep leaves
    // the reference unresolved, kept as stored.
    void ReloadXRef(const char* baseFile);
    void UnloadXRef();
    // On, snap and print of the reference's layer states reach the referenced
    // layers of the same names.
    void ApplyXRefLayerStates();
    // Kind 27: the reference's layer states become a copy of the loaded
    // drawing's layer table. A reference whose file was not loaded keeps the
    // states it stores.
    void ResetXRefLayerStates();
    // 1 when the path of a referenced drawing names a regular file that can
    // be read. (Offering to browse for a missing one waits for the file
    // dialogs of the window layer.)
    static int ResolveReferencedFile(const CString& path);
    // Kind 27: the map of the referenced drawing into this one (the
    // identity otherwise), and the outline rebuilt around its contents.
    CTransform2D GetXRefTransform() const;
    void RebuildXRefOutline();
    // Passes the dimension's colour to the texts among its generated curves.
    void ApplyDimTextColor() const;

    // Rebuild the placement outline of kinds 15 and 16 from their records.
    void RebuildMetafileTextOutline();
    void RebuildRasterOutline();

    // --- Geometry construction --------------------------------------------

    void AppendPoint(const CPoint2D& point);
    void AppendVertex(double x, double y);
    void AppendVertexFast(double x, double y);
    void AppendVertexBulgeFast(double x, double y, double bulge);
    // New last vertex, the bulge going to the span that ends there.
    void AppendVertexBulge(double x, double y, double bulge);
    void AppendArc3P(const CPoint2D& start, const CPoint2D& middle, const CPoint2D& end);
    void AppendTangentArcTo(const CPoint2D& point);
    void AppendArcSpan(double cx, double cy, double radius, double startAngle, double sweep,
                       int direction, bool reversed);
    void AppendArcSpanTo(double cx, double cy, double radius, double startAngle, double sweep,
                         int direction, double endX, double endY);

    void SetLineRecord(double x1, double y1, double x2, double y2);
    void SetArcRecord(double cx, double cy, double radius, double startAngle, double sweep,
                      int direction);
    void SetArcCentreStartEnd(double cx, double cy, double sx, double sy, double ex, double ey,
                              int direction);
    void SetCircle(double cx, double cy, double radius);
    int MakeCircle(const CPoint2D& centre, double radius, double* radiusOut);
    void SetEllipse(double cx, double cy, double firstAxis, double secondAxis, double rotation);
    void SetEllipticalArc(double cx, double cy, double firstAxis, double secondAxis,
                          double rotation, double startAngle, double endAngle,
                          bool startIsParametric, bool endIsParametric);
    int SetSpline(const CPointArray* points);
    int SetSplineInterpolated(const CPointArray* points);
    int SetSplineFit(const CPointArray* points, double startTx, double startTy, double endTx,
                     double endTy);
    struct PointRecord
    {
        double x = 0.0;
        double y = 0.0;
        int32_t style = 0;
        int32_t sizeMode = 0;
        double size = 1.0;
        CString label;
        double rotation = 0.0;
    };
    void SetPoint(const PointRecord& point);
    int SetArc(const CPoint2D& centre, double radius, double startAngle, double sweep,
               int direction);
    // Recomputes the box of the record, or of the processing geometry.
    void UpdateGeometryBox(GK_CURVE* record = nullptr);

    // Arcs from points: each clears the entity first and leaves it empty
    // (0) when the points make no arc. Outputs are optional.
    int SetArcThroughPoints(const CPoint2D& p1, const CPoint2D& p2, const CPoint2D& p3,
                            double* radiusOut, double* sweepOut, double* chordOut);
    int SetArcThreePoints(const CPoint2D& start, const CPoint2D& centre, const CPoint2D& towards,
                          double* radiusOut, double* sweepOut, double* chordOut);
    // direction >= 1 counter-clockwise, otherwise clockwise; the sweep given
    // out is the counter-clockwise one.
    int SetArcDirected(const CPoint2D& start, const CPoint2D& centre, const CPoint2D& towards,
                       int direction, double* radiusOut, double* sweepOut, double* chordOut);
    // The shorter way round.
    int SetArcMinor(const CPoint2D& start, const CPoint2D& centre, const CPoint2D& end);
    // Counter-clockwise from start to end by the sweep (in (0, 2 pi]) on a
    // circle of the radius: the ends are kept as given and the bulge comes
    // from the sweep, with nothing measured again from the points.
    int SetArcBetween(const CPoint2D& start, const CPoint2D& end, double radius, double sweep);
    int SetArcStartCentreSweep(const CPoint2D& start, const CPoint2D& centre, double sweep,
                               double* radiusOut, double* sweepOut, double* chordOut);
    int SetArcChordSweep(const CPoint2D& p1, const CPoint2D& p2, double sweep, double* radiusOut,
                         double* sweepOut, double* chordOut);
    // Into the record (or the geometry) when it is a polyline: mode 1 at the
    // end, -1 at the start, 0 after vertex index. 0 when nothing was done.
    int InsertVertex(const CPoint2D& point, int index, int mode, GK_CURVE* record = nullptr);
    // Kind 6 flattened from Bezier pieces of the degree (1-8); flag 4: the
    // polygon is already piecewise. 0 (kind 0) when nothing resulted.
    int SetBezierPolyline(const CPointArray& points, const double* weights, int weightCount,
                          int degree, int flags);

    // --- Shape constructors (each clears the entity first) ----------------

    void BeginPolyline(double x, double y);
    // One vertex and room for n + 1; null when it cannot be had.
    GK_CURVE* CreatePolyline(const GK_POINT& first, int32_t n);
    // adopt: the entity takes the record itself, else a copy.
    void SetPolylineGeometry(GK_CURVE* record, bool adopt);
    // Kinds 1-3; points closer than kLengthTolMm give a point entity instead.
    int SetLine(CPoint2D p1, CPoint2D p2, int16_t kind);
    int SetChamferedRectangle(const CPoint2D& corner, double width, double height,
                              double firstChamfer, double secondChamfer);
    int SetRoundedRectangle(const CPoint2D& corner, double width, double height, double radius);
    // Line from centre + h (cos a, sin a) to centre - h (cos a, sin a).
    void SetLineCentred(double cx, double cy, double angle, double halfLength);
    void SetLineByAngle(const CPoint2D& start, double angle, double length);
    // Through point towards toward, reaching |dx| + |dy| + 10 extra on both
    // sides of point.
    void SetLineThroughPoint(const CPoint2D& point, const CPoint2D& toward, double extra);
    // Closed pie: centre, the arc of the sweep (clockwise when negative),
    // back to the centre.
    void SetSector(double cx, double cy, double radius, double startAngle, double sweep);
    // Spline blending the corner between the lines p1-p2 and p3-p4.
    int SetCornerBlend(const CPoint2D& p1, const CPoint2D& p2, const CPoint2D& p3,
                       const CPoint2D& p4, double firstDistance, double secondDistance);

    // --- Geometry queries (record null: the processing geometry) ---------

    // which 0 the start, 1 the end.
    int GetEndPoint(int which, double& x, double& y, const GK_CURVE* record = nullptr) const;
    int GetEndPointTo(int which, GK_POINT& out, const GK_CURVE* record = nullptr) const;
    int GetEndPointRec(int which, CPoint2D& out, const GK_CURVE* record = nullptr) const;
    int GetEndTangent(int which, double& tx, double& ty, const GK_CURVE* record = nullptr) const;
    int GetEndTangentAngle(int which, double& angle, const GK_CURVE* record = nullptr) const;
    int EvaluateAt(const GK_PARAM& param, double& x, double& y, const GK_CURVE* record = nullptr) const;
    int ProjectPoint(int32_t& span, double& param, double x, double y, CPoint2D* foot,
                     GK_CURVE* record = nullptr);
    int GetSegmentCount(const GK_CURVE* record = nullptr) const;
    int GetPolylineSegmentCount() const;
    int GetVertexArray(CPointArray& out, const GK_CURVE* record = nullptr) const;
    int FindNearestVertex(double x, double y, CPoint2D& out, int& index,
                          GK_CURVE* record = nullptr);
    int GetCharacteristicPoints(CPointArray& out);
    bool IsClosed() const;
    void GetExtents(CBoundingBox& box) const;
    double GetRelativeTolerance() const;

    // --- Crossings, containment and points on the entity ------------------

    // Appends every crossing with other to points. extended: an arc counts
    // as its whole circle and a polyline is prolonged along its end tangents
    // by ten times its length.
    void Intersect(const CTLXCurve& other, CPointArray& points, bool extended = false) const;
    // The target becomes this polyline prolonged straight at both ends by
    // length (negative: ten times its own length); 0, target untouched,
    // without a polyline or its end tangents.
    int ExtendPolylineEnds(CTLXCurve& target, double length) const;
    // Ray tests: 1 when the point (the start of other, with other crossing
    // nothing) lies inside the closed entity.
    int ContainsPoint(const CPoint2D& point);
    int ContainsPointInRecord(const GK_CURVE* record, const CPoint2D& point);
    int ContainsCurve(CTLXCurve& other);
    // A closed entity crossing itself at most once; never a region.
    int IsSimpleClosed();
    // A polyline record without arc spans.
    int IsAllStraight(GK_CURVE* record = nullptr);
    // The tangent turns by less than the tolerance across the vertex; the
    // end vertices of an open record have no joint.
    int IsSmoothJoint(GK_CURVE* record, int vertex, double angleTolerance);
    // The foot of (x, y) with its tangent angle, span and parameter.
    int ProjectPointEx(double x, double y, double& outX, double& outY, double& angle,
                       int32_t& span, double& param, GK_CURVE* record = nullptr);
    // Of the perpendicular feet from point 1, the one nearest point 2.
    int GetPerpendicularFoot(double x1, double y1, double x2, double y2, double& outX,
                             double& outY);
    int PointAtParameter(CPoint2D& out, double param, int32_t span, GK_CURVE* record = nullptr);
    // The centre of arc span `span`, of a circle, point or ellipse, or of a
    // smart shape's frame; 0 for other kinds and straight spans.
    int GetSegmentCentre(int span, CPoint2D& centre) const;
    // The point when it lies on the entity, else its start (end 0) or end.
    void ClampToEndPoint(int end, double x, double y, double& outX, double& outY);

    // --- Lengths and areas ------------------------------------------------

    double GetLength() const;
    bool IsOpenCurve();
    // Longer by delta (shorter when negative) at the end or the start.
    int Lengthen(double delta, bool atEnd);
    double GetArea();

    // --- Smart shapes -----------------------------------------------------

    // Kind 11 from the record's corners, code and distances; the outline is
    // expanded at once. 1.
    int SetSmartShape(const CCurveSmartShapeData& record);
    // The outline as a new polyline (the caller owns it); the geometry is
    // freed first. Null unless kind 11 with exactly four corners.
    GK_CURVE* ExpandSmartShape();
    // Per corner: the distances clamped to half the edge less one unit, and
    // the blend's entry and exit points. 0 without four corners.
    int GetSmartShapeCorners(double first[4], double second[4], CPoint2D entry[4],
                             CPoint2D exit[4]) const;
    // The mean of the four corners; 0 (nothing written) without them.
    int GetSmartShapeCentre(double& x, double& y) const;

    // --- Segments (line-arc records) --------------------------------------

    // Span i of a line or polyline record (null: the processing geometry);
    // the midpoint only when asked. 1, or 0 out of range or for other records.
    int GetSegment(CLineArc& out, int index, bool withMidpoint, const GK_CURVE* record = nullptr) const;
    // Empties the list, then one segment per span; the segment count.
    int GetSegmentList(CLineArcArray& out, bool withMidpoints, const GK_CURVE* record = nullptr) const;
    void AppendSegmentArc(const CLineArc& segment, bool reversed);
    // Arc segments through AppendSegmentArc, straight ones by their end.
    void AppendSegment(const CLineArc& segment);
    void SetArcRecordFromSegment(const CLineArc& segment);
    // The point and tangent angle at the distance along a polyline record
    // (null: the processing geometry); 0 for other records or beyond the end.
    int PointAtDistance(double distance, double& x, double& y, double& angle,
                        const GK_CURVE* record = nullptr) const;
    // The foot of (x, y) on the record and the tangent angle there.
    int GetNearestPointAndAngle(double x, double y, double& outX, double& outY, double& angle,
                                const GK_CURVE* record = nullptr) const;

    // --- Span repair ------------------------------------------------------

    // Refits a chain of at least 5 straight spans (any spans with force) as
    // lines and arcs within the tolerance; the fit is kept only when its box
    // stays within 4 tolerances of the chain's. A region refits its outline
    // and every hole. Record null: the processing geometry.
    void RebuildSpans(double tolerance, GK_CURVE* record = nullptr, bool force = false);
    // This entity (cleared) becomes a polyline copy of the source's polyline
    // geometry with its straight chains refitted within the tolerance (below
    // 0: 10 times the source's relative tolerance); arc spans stay exact. 0,
    // nothing changed, when the source's geometry is no polyline.
    int ReapproximatePolyline(CTLXCurve& source, double tolerance);
    // Polylines of more than three spans; 1 when spans went.
    int MergeCollinearSpans(double tolerance);
    int RemoveSpikes(double tolerance);
    // The same over a region's outline and holes; 0 for other kinds.
    int MergeCollinearSpansInRegion(double tolerance);
    int RemoveSpikesInRegion(double tolerance);
    // Arc spans of a polyline of more than 3 vertices that meet a straight
    // span at a joint smooth within the angle tolerance lose a little of
    // their bulge (1 % at most), so that the contour offset meets a slight
    // corner there instead of a tangent. Record null: the geometry. 1 when
    // a bulge changed.
    int EaseTangentArcs(double angleTolerance, GK_CURVE* record = nullptr);
    // The same step under the name the offset's retries give it.
    int RelaxArcBulges(double angleTolerance, GK_CURVE* record = nullptr)
    {
        return EaseTangentArcs(angleTolerance, record);
    }
    // Self-intersection loops of a polyline cut out, one a pass: the part
    // between a crossing's two passes goes. Stops when no crossing is left
    // or a pass leaves as many as before.
    void RemoveLoops();
    // Coincident vertices of a polyline dropped; a single vertex left makes
    // the entity a point. 1 when a vertex went.
    int CollapseToPoint();
    // An open polyline or region gets its start appended.
    void ClosePolyline();
    // An open polyline or region: the last vertex (moveLast) or the first
    // moves onto the other end.
    void CloseByMovingEnd(int moveLast);
    // A closed one ends exactly on its start.
    void SnapClosingVertex();
    // A closing arc of more than half a turn goes the other way round.
    void FixClosingArc();
    // Kind 6 with the same spans (a line: its two ends); 0 for construction
    // lines, rays, points and entities without a polyline form.
    int ConvertToPolyline();
    // Arc spans replaced by chords within the tolerance; 0 without a
    // polyline.
    int FlattenArcSpans(double chordTolerance);

    // --- Regions ----------------------------------------------------------

    // Holes of a region (0 and null for other kinds or out of range).
    int GetRegionBoundaryCount() const;
    CTLXCurve* GetRegionBoundary(int index) const;
    // -1 when the outline lies nearest the point, else the first nearer hole.
    int FindNearestRegionBoundary(const CPoint2D& point);
    // The target (cleared first) becomes a polyline copy of the source's
    // closed outline: circles as two half arcs, curved kinds from their
    // approximation; empty for kinds without one. Spans refitted with
    // simplify. 1.
    static int ApproximateAsPolyline(CTLXCurve& source, CTLXCurve& target, bool simplify,
                                     double tolerance);
    // This entity becomes a region of the source's outline; with check only
    // of a simple closed source. 0, entity cleared, when no polyline
    // outline results.
    int MakeRegionFrom(CTLXCurve& source, bool check, bool simplify, double tolerance);
    int MakeRegionFromCurve(CTLXCurve& source) { return MakeRegionFrom(source, false, false, 0.0); }
    // A simple closed curve inside the outline, clear of every hole.
    int CanAddRegionHole(CTLXCurve& hole);
    // Adds a polyline copy of the curve as a hole; with check only one that
    // CanAddRegionHole accepts. 0 for other kinds or a refused hole.
    int AddRegionHole(CTLXCurve& hole, bool check, bool simplify, double tolerance);
    // The out entity (cleared) becomes a polyline of this processing
    // geometry. 1.
    int CopyAsPolyline(CTLXCurve& out);

    // Fill and hatch settings of a region; on other kinds the setters do
    // nothing and the getters give -1 (colour, style), 255 (transparency),
    // 1 (scale) and 0 (angle). Transparency is kept within 0-100 percent.
    CRegionData* GetRegionData() const;
    void SetFillColor(int16_t color);
    int16_t GetFillColor() const;
    void SetFillTransparency(int transparency);
    int GetFillTransparency() const;
    void SetHatchStyle(int16_t style);
    int16_t GetHatchStyle() const;
    void SetHatchScale(double scale);
    double GetHatchScale() const;
    void SetHatchAngle(double angle);
    double GetHatchAngle() const;
    // Whether the outline and holes are drawn; the record, or null.
    CRegionData* SetRegionHatchVisible(bool visible);
    // Inside the outline and in no hole.
    int IsInsideRegion(const CPoint2D& point);
    // A point inside the region (kept until a hole is added); (0, 0) for
    // other kinds.
    CPoint2D GetRegionSeedPoint();
    CPoint2D ComputeRegionSeedPoint();
    // With check only a point inside the region is taken.
    void SetRegionSeedPoint(const CPoint2D& point, bool check);
    // The outline turned counter-clockwise, every hole clockwise.
    void OrientRegionBoundaries();
    // Holes ordered by enclosed area.
    void SortRegionBoundaries(bool descending);
    // 1 for an area: the outline and every hole closed, enclosing an area
    // and crossing itself at most once, every hole inside the outline, no
    // two holes nested or crossing.
    int ValidateRegion();

    // Vertices and spans are numbered through the outline and then each
    // hole in order, every boundary counting its spans (its closing vertex
    // is its first). A boundary: -1 the outline, else the hole's index; start
    // is the running index at which it begins.
    struct RegionBoundaryRef
    {
        int boundary = -1;
        GK_CURVE* geometry = nullptr;
        int start = 0;
    };
    bool LocateRegionVertex(int index, RegionBoundaryRef& where);
    bool GetRegionBoundaryInfo(int span, RegionBoundaryRef& where);
    // Puts (x, y) into span vertex of the outline (hole index out of range)
    // or of the hole, as a new vertex after that vertex. 1, or with validate
    // the validation's answer; 0 when nothing was put in.
    int MoveRegionVertex(double x, double y, int hole, int vertex, bool validate);
    // Removes the vertex at the running index; the boundary stays closed. 1,
    // or with validate the validation's answer; 0 when nothing was removed.
    int RemoveRegionVertex(int index, bool validate);

    // --- Texts ------------------------------------------------------------

    // Kind 13 with the values and its frame; the style takes the height.
    void SetText(const char* text, const CPoint2D& insertion, double rotation, double width,
                 double height, int32_t alignment, const CTextStyle& style);
    // Kind 26 from the record's strings, flags (second, third and fifth),
    // value type, maximum length and placement, with its frame; the style
    // takes the height (g_DefaultTextHeight below kLengthTolMm).
    void SetAttributeData(const CCurveAttributeData& record, double height);
    // Kinds 13 and 26: fits the text to its length by the alignment code,
    // then the geometry becomes the frame around it and the drawing origin
    // follows the alignment.
    void BuildTextFrame();
    // The shown string of kinds 13, 14 and 26, else empty.
    CString GetTextContent() const;
    // Kinds 13, 14, 26 and the dimensions.
    bool HasText() const;
    // The embedded style of kinds 13, 14 and 26, else null.
    CTextStyle* GetTextStyle() const;
    CString GetTextStyleName() const;
    // Copies the style in; its height only when it fixes one. Frames and
    // path placements follow.
    void ApplyTextStyle(const CTextStyle& style);
    // Kinds 13 and 14: the content, control codes replaced.
    void SetTextString(const char* text);
    // Kind 14 along a copy of the path entity's curve (a polyline; circles
    // start at angle 0 and run counter-clockwise), without underline codes;
    // fitted to the path and offset from it by the alignment code.
    void SetText14(const char* text, double height, int32_t alignment, const CTextStyle& style,
                   CTLXCurve& path);
    void SetText14Path(CTLXCurve& path);
    // Codes 0, 1 and 6 span the whole path (0 by the height, 1 by the width
    // factor, 6 by spacing); others the text's length, at most the path's.
    void FitText14();
    void RebuildText14();
    // The length along a kind-14 text's path (GetLength gives the text's).
    double PathLength() const;
    // Kind 15 with a copy of the values (block, box and transform).
    void SetMetafileText(const CCurveMetafileTextData& values);
    // Appends a line, arc or polyline neighbour to this polyline (reversed
    // first when atStart), the neighbour taken backwards when reversed; its
    // first vertex stands on this one's end. 0, nothing changed, for other
    // kinds.
    int AppendJoined(CTLXCurve& neighbour, bool atStart, bool reversed);
    // Reverses the direction of travel of lines, arcs, polylines, kind-14
    // texts and splines.
    void ReverseDirection();
    // Reverses a polyline record in place, every span keeping its shape.
    static void Reverse(GK_CURVE* record);

    // --- Mirroring and rotating -------------------------------------------

    // Reflects the entity across the line through p1 and p2; a line shorter
    // than the drawing tolerance changes nothing.
    void Mirror(CPoint2D p1, CPoint2D p2);
    static void MirrorPoint(const CPoint2D& p1, const CPoint2D& p2, CPoint2D& point);
    static void MirrorAngle(const CPoint2D& p1, const CPoint2D& p2, double& angle);
    static void MirrorVector(const CPoint2D& p1, const CPoint2D& p2, double& x, double& y);
    // Record null: the processing geometry.
    void MirrorGeometry(const CPoint2D& p1, const CPoint2D& p2, GK_CURVE* record);
    // Turns the entity about the centre, counter-clockwise positive.
    void Rotate(CPoint2D centre, double angle);
    static void RotatePoint(const CPoint2D& centre, double angle, CPoint2D& point);
    static void RotateAngle(const CPoint2D& centre, double angle, double& theta);
    static void RotateVector(const CPoint2D& centre, double angle, double& x, double& y);
    void RotateGeometry(const CPoint2D& centre, double angle, GK_CURVE* record);

    // --- Scaling by x and y factors ---------------------------------------

    // Erase stamp of a polyline replaced by its pieces without an undo step.
    // No undo step hands it out, so no undo or redo brings the polyline back.
    static constexpr int16_t kEraseStampReplaced = INT16_MAX;
    // Scales about base; unequal factors turn circles and arcs into
    // ellipses. curves: the collection holding the entity, needed to split a
    // polyline with arc spans; undo: keeps the entity's state first.
    void ScaleXY(CPoint2D base, double sx, double sy, CTLXCurves* curves, CUndoRecorder* undo,
                 int32_t index);
    static void ScalePointXY(const CPoint2D& base, double sx, double sy, CPoint2D& point);
    // The direction of the scaled unit vector of the angle.
    static void ScaleAngleXY(double sx, double sy, double& angle);
    // The vector length (cos angle, sin angle), scaled: its length and angle.
    static void ScalePolarXY(double sx, double sy, double& angle, double& length);
    // Record null: the processing geometry.
    void ScalePolylineXY(const CPoint2D& base, double sx, double sy, CTLXCurves* curves,
                         CUndoRecorder* undo, int32_t index, GK_CURVE* record);

    // --- Matrix transforms, uniform scale and moves -------------------------

    // The affine map applied kind by kind. A similarity keeps circles, arcs
    // and arc spans; any other map makes them ellipses, elliptical arcs or
    // chords. pieces: where a polyline with arc spans puts its straight runs
    // and arcs under a map that is not a similarity, the polyline then being
    // erased (without a collection its arcs become chords in place). undo:
    // keeps the entity's state first in slot index.
    void TransformInto(const CTransform2D& transform, CTLXCurves* pieces, CUndoRecorder* undo,
                       int32_t index);
    void TransformPolyline(const CTransform2D& transform, CTLXCurves* pieces, CUndoRecorder* undo,
                           int32_t index);
    // About the base point by one factor; texts keep their rotation.
    void Scale(const CPoint2D& base, double factor);
    // Record null: the geometry.
    void ScaleGeometry(const CPoint2D& base, double factor, GK_CURVE* record);
    void MoveBy(double dx, double dy);
    // The listed vertices (grip indices) moved by the offset, per kind.
    void MoveVertices(double dx, double dy, const std::vector<int>& vertices);

    // --- Cutting and splitting ---------------------------------------------
    // Positions are (span, parameter) on the processing geometry. A cut keeps
    // the entity's id and properties; 0 leaves the entity as it was.

    // Lines, arcs, circles, polylines, splines, ellipses, elliptical arcs
    // and smart shapes (splines and smart shapes become polylines).
    int CanBeCut() const;
    // Removes the part before the position: a line runs on from there, an
    // arc keeps its end, a circle becomes the arc from there round to its
    // angle-0 point, an ellipse the elliptical arc from there to parameter
    // 2 pi. A cut on an arc's far end is refused.
    int CutStartAt(int32_t span, double param);
    // Removes the part after the position (a circle: the arc from its
    // angle-0 point round to there).
    int CutEndAt(int32_t span, double param);
    // At the foot of the point on the entity.
    int CutStartAtPoint(const CPoint2D& point);
    int CutEndAtPoint(const CPoint2D& point);
    // A closed polyline starts at its point nearest the given one, the span
    // there split in two; 0, nothing changed, for other entities.
    int SetStartAtNearestPoint(const CPoint2D& point);
    // Keeps the part from the first position to the second.
    int KeepBetween(int32_t firstSpan, double firstParam, int32_t secondSpan, double secondParam);
    // Appends the pieces between the listed positions (a sorted list: span
    // as the item, parameter as the key) to the target, each with this
    // entity's display properties and selected with the mode. A closed
    // entity needs two positions; a polyline-form piece through the closing
    // point stays whole. 1 when a piece was added; texts, pictures,
    // attributes and print areas give 0.
    int SplitAtParameters(CTLXCurves& target, const CSortedDoubleArray& list, int mode);

    // --- Dividing, vertex editing and outline combination ------------------

    // count points (at least 2) spread evenly from the start to the end
    // (a circle: at the angles k 2 pi / count, k = 1..count); an entity
    // shorter than 1 gives the run from its start to its end, or count
    // copies of its extents' centre. count, or 0 for construction lines,
    // rays, texts, kinds above 16 and counts below 2.
    int DivideIntoPoints(CPointArray& out, int count);
    // Point entities of the style at the count - 1 inner division points of
    // an open entity, at count points of a closed one (the first on its
    // closing point; a circle's at the angles k 2 pi / count). The number
    // added.
    int DivideIntoPointEntities(CTLXCurves& target, int count, const CPointDivisionStyle& style);
    // A polyline of two spans or more, a spline of three points or more, a
    // region whose outline has four spans or more or one of whose
    // boundaries has more than three.
    int CanRemoveVertex();
    // Vertex index of a polyline, point index of a spline (rebuilt the way
    // it was made), or running vertex index of a region (only when the
    // region stays valid). 0 when out of range or refused.
    int RemoveVertex(int index);
    // Polylines, splines and regions.
    int CanAddVertex() const;
    // Into the span the point projects onto, or before the start or after
    // the end of an open curve when that end is nearer; 0 when the point
    // projects onto a vertex (a spline: within the tolerance of one of its
    // points). A region takes it into its nearest boundary, only when the
    // region stays valid.
    int AddVertexAtPoint(const CPoint2D& point);
    // The largest region left of this outline minus the other outline(s):
    // the contour difference, the GEOS one when that gives nothing. 1 when
    // this entity was replaced. When that fails (an exception) it stays as
    // it was.
    int SubtractOne(CTLXCurve& other);
    int SubtractList(const CTLXCurves& outlines);
    // The largest region of a combined with b (boxes that do not overlap
    // give 0); on 0 this entity stays as it was.
    int SetFromCombination(CTLXCurve& a, CTLXCurve& b);
    // This entity becomes the first result, or the largest region among
    // several (the others are dropped from results). 0 for no result. The
    // copy is made apart, so a failure leaves this entity as it was.
    int SetFromLargestRegion(CTLXCurves& results);
    // A joint that turns by more than a quarter of a half turn, outside the
    // first and last joints and the leftmost 5% of the extents; 1 for an
    // entity without spans.
    int HasSharpCorner();
    // An arc becomes a polyline of the same span.
    void ArcToPolylineKind();

    // --- Exploding -----------------------------------------------------------

    // Lines, arcs, circles, polylines, splines, ellipses, smart shapes,
    // regions, texts and external references; block references whose
    // definition allows it; dimensions when a handler is installed
    // (ExplodeHandlers.h).
    int CanExplode();
    // 1 when pieces were appended to the target (the caller then removes
    // this entity): a patterned line's or polyline's dashes, a polyline's
    // spans as lines and arcs, a region's outline and holes as polylines, a
    // reference's contents. Arcs, circles, splines, ellipses and smart
    // shapes become polylines in place (saved into the undo step's slot
    // first) and give 0, as do kinds that cannot be exploded. Texts and
    // dimensions go to their handler.
    int Explode(CTLXCurves& target, CUndoRecorder* undo, int32_t slot);
    // Explodes over and over until only lines are left, and appends them to
    // the target on its current layer (with line type none unless
    // keepLineType). 1 when a line was appended.
    int ExplodeToLines(CTLXCurves& target, bool keepLineType);

    // --- Extrusion into the 3D preview ---------------------------------------

    // Extents within +-1e20 and a circle, ellipse, smart shape, region, or
    // closed polyline or spline.
    int CanTessellate();
    // Walls and caps of the closed outline (a region's holes stay open) as
    // the request asks, appended to its target; 0 when the entity cannot be
    // tessellated (nothing is appended).
    int Tessellate(const CTessellationRequest& request);

    // --- Offsets (results appended to the target; this entity stays) -----
    // The status (optional) passes on the curve library's: done, vanished
    // (nothing is left at that distance) or why the offset failed.

    // Positive distances to the right of the direction of travel. 1 when
    // something was added.
    int OffsetInto(CTLXCurves& target, double distance, bool clearFirst,
                   GK_STATUS* status = nullptr);
    // Only the longest piece of each offset curve.
    int OffsetLongestInto(CTLXCurves& target, double distance, bool clearFirst,
                          GK_STATUS* status = nullptr);
    // Through the library's contour offset and its retry ladder; the
    // library's tolerance factor and unit scale are restored afterwards.
    int OffsetPolyline(CTLXCurves& target, double distance, GK_CURVE* record,
                       GK_STATUS* status = nullptr);
    int OffsetPolylineLongest(CTLXCurves& target, double distance, GK_CURVE* record,
                              GK_STATUS* status = nullptr);
    // Kind 12 only (else 0): the offset outline and holes as regions with
    // the source's fill and hatch settings, or as plain polylines. Corner
    // mode non-zero: polygonal corners. 1 when something was added.
    int OffsetRegionInto(CTLXCurves& target, double distance, int32_t cornerMode,
                         GK_STATUS* status = nullptr);
    int OffsetRegionAsCurves(CTLXCurves& target, double distance, int32_t cornerMode,
                             GK_STATUS* status = nullptr);
    // The contour sets of the region's offset (the caller frees each with
    // gk_contour_set_free, and the list); an empty list when the region
    // vanishes, null when no attempt gave a plausible result.
    GK_LIST* OffsetRegionContours(double distance, int32_t cornerMode,
                                  GK_STATUS* status = nullptr);
    // The target becomes a polyline along the contour (or a point when it
    // collapses); 1.
    static int SetFromContour(const GK_CONTOUR* contour, CTLXCurve& target);

    // --- Extending and fillets ------------------------------------------

    // Moves the end (atEnd 1) or the start (0) to the point along the
    // curve's own course; kinds 1, 4, 6 and 9. 1 when changed.
    int ExtendToPoint(double x, double y, int atEnd);
    int CanFillet() const;
    struct FilletRequest
    {
        CTLXCurve* other = nullptr;  // B; this entity is A
        CPoint2D pickA;              // replaced by the nearest points
        CPoint2D pickB;
        double radius = 0.0;
        int filletA = 0;
        int filletB = 0;
        CPoint2D centre;
        CPoint2D tangentA;
        CPoint2D tangentB;
        CPoint2D corner;
        int moveEndA = 0;  // 1: A's end moves to the fillet, 0: its start
        int moveEndB = 0;
    };
    // The fillet arc between this entity and request.other; works on
    // copies only. 1 on success.
    int ComputeFillet(FilletRequest& request);
    // Kind 6: an arc of the radius between straight span index and the next
    // (the first after the last), trimming both; the caller rebuilds the
    // polyline from the spans. 1 when the arc was inserted.
    int FilletPolylineCorner(CLineArcArray& spans, int index, double radius);

    // --- Block references (kind 25) ---------------------------------------

    // This entity becomes a reference to the definition, placed by the
    // base offsets, the scales, the rotation (radians) and the insertion
    // point; with merge the definition is first copied into the drawing's
    // block table. Its attributes are copies of the definition's attribute
    // definitions and its contents are expanded. 0, nothing changed, when
    // the merge is refused (nesting too deep).
    int MakeBlockReference(const CBlockDef& def, bool merge, CTLXCurves& drawing, const CPoint2D& insertion,
                           double baseOffsetX, double baseOffsetY, double sx, double sy, double rotation);
    // Copies of the definition's attribute definitions on the current layer.
    void CopyAttributeDefinitions(const CBlockDef& def);
    // The closed rectangle of the expansion's extents.
    void RebuildBlockOutline();
    CString GetBlockName() const;
    CTLXCurves* GetBlockExpansion() const;
    CBlockDef* GetBlockDef() const;
    // The identity for other kinds or without a definition.
    CTransform2D GetInsertTransform() const;
    // The image of the definition's base point; (0, 0) without one.
    CPoint2D GetInsertPoint() const;
    double GetInsertRotation() const;
    void GetInsertScale(double& sx, double& sy) const;
    // For a reference moved into the collection's drawing.
    void ResetBlockExpansion(CTLXCurves& collection);
    // Binds a reference to the collection's tables: its attributes move into
    // a list on those tables and its expansion starts again empty there.
    void RebindBlockReference(CTLXCurves& collection);

    // --- Print areas (kind 28) ---------------------------------------------

    // Makes the entity owner's default print area: "Default", current,
    // following the whole drawing, on no layer.
    void SetPrintArea(CTLXCurves& owner);
    // The record of a print area, else null.
    CPrintAreaData* GetPrintArea() const;
    bool IsCurrentPrintArea() const;
    void SetCurrentPrintArea(bool on);
    // Rebuilds the frame when it follows the whole drawing or has none yet.
    void UpdatePrintAreaIfNeeded(CTLXCurves* owner, const CBoundingBox* extraExtents);
    // The frame in drawing coordinates: the owner's extents (merged with the
    // extra box when it is not empty) grown by the option's margin when the
    // area follows the whole drawing, else the paper size at the area's
    // scale around its centre, turned by its rotation. Empties the tiles.
    void RebuildPrintArea(CTLXCurves* owner, const CBoundingBox* extraExtents);
    // The rectangles of the printer's sheets covering the area, in the
    // record's page tiles.
    void BuildPrintAreaPages();
    // The definition's entities placed into target (null: the expansion
    // cache), nested references expanded up to 50 levels deep, attributes
    // shown as texts. depth -1 explodes: ByBlock properties are resolved
    // into the copies and attributes copied. colour, lineType, lineWeight:
    // an outer reference's values for ByBlock (depth above 0); outer: the
    // transform that follows the insert transform.
    void ExpandBlockReference(CTLXCurves* target, int depth, int16_t colour, int16_t lineType,
                              int16_t lineWeight, const CTransform2D* outer);
    // The expansion cache, when empty, filled as ExpandBlockReference fills
    // it, the outline left as it is: for the drawing code, which reads the
    // reference const, on several threads at once too (one fills it).
    void FillBlockExpansion() const;

    // --- Dimensions (kinds 17-23) -------------------------------------------
    // Each set routine clears the entity, makes it the kind with a copy of
    // the style and lays it out. A value that is not finite leaves the
    // entity as it was. The kind's rebuild places text and arrows again
    // from the definition; its generation (run by the drawing, with the pens
    // the drawing resolved) makes the texts, the text box and the paths
    // while the text box is missing.

    CString GetDimStyleName() const;
    // The dimension's own style, null for other kinds.
    CDimStyle* GetDimStyle() const;
    // Copies the style into the own style and rebuilds.
    void SetDimStyle(const CDimStyle& style);
    // The forced text of kinds 17-21; empty for others.
    CString GetDimText() const;
    // Kinds 17-21 only; the caller rebuilds.
    void SetDimText(const CString& text);
    // The measured length or angle (isAngle set for kind 20); 0 for 22, 23.
    double GetDimMeasurement(bool& isAngle) const;
    // The kind's rebuild.
    void RebuildDimension();
    // After a transform of the definition: the outline and the rebuild, so
    // that texts stand upright and lines follow the mapped points.
    void RelayoutDimension();
    bool GenerateDimCurves(const CDimPens& pens) const;
    // The arrowheads the dimension shows, for export; the count given.
    int ComputeDimArrows(CDimArrow& first, CDimArrow& second) const;
    // A closed five-vertex polyline of the half sizes turned about its centre.
    void SetRotatedRectangle(const CPoint2D& centre, double halfWidth, double halfHeight, double angle);

    void SetLinearDim(const CDimLinearParams& params);
    void BuildLinearDimOutline(const CPoint2D& location);
    void RebuildLinearDim();
    double ComputeLinearDimTextGap(double width, double height);
    bool GenerateLinearDimCurves(const CDimPens& pens) const;
    CDimLinearData* GetLinearDimData() const;

    void SetArcLengthDim(const CDimArcLengthParams& params);
    void BuildArcLengthDimOutline(const CPoint2D& location);
    void RebuildArcLengthDim();
    bool GenerateArcLengthDimCurves(const CDimPens& pens) const;
    CPoint2D GetArcLengthDimStartPoint() const;
    CPoint2D GetArcLengthDimEndPoint() const;
    CPoint2D GetArcLengthDimLineStart() const;
    CPoint2D GetArcLengthDimLineEnd() const;
    CPoint2D GetArcLengthDimMidPoint() const;

    void SetOrdinateDim(const CDimOrdinateParams& params);
    void UpdateOrdinateDim();
    double MeasureOrdinateDim() const;
    void RebuildOrdinateDim();
    bool GenerateOrdinateDimCurves() const;
    CDimOrdinateData* GetOrdinateDimData() const;

    void SetAngularDim(const CDimAngularParams& params);
    // otherSide: measure the other side of the vertex angle (two-line
    // dimensions; only the interactive command sets it).
    void PlaceAngularDim(const CPoint2D& location, bool otherSide);
    void UpdateAngularDimOutline();
    void RebuildAngularDim();
    bool GenerateAngularDimCurves(const CDimPens& pens) const;
    void SwapAngularDimLines();
    void ReverseAngularDimLine(int line);
    CDimAngularData* GetAngularDimData() const;
    CPoint2D GetAngularDimArcStartPoint() const;
    CPoint2D GetAngularDimArcEndPoint() const;
    CPoint2D GetAngularDimArcMidPoint() const;
    CPoint2D GetAngularDimFirstPoint() const;
    CPoint2D GetAngularDimSecondPoint() const;

    void SetRadialDim(const CDimRadialParams& params);
    void BuildRadialDimOutline(const CPoint2D& location);
    void RebuildRadialDim();
    bool GenerateRadialDimCurves(const CDimPens& pens) const;
    CDimRadialData* GetRadialDimData() const;
    CPoint2D GetRadialDimArcPoint() const;
    CPoint2D GetRadialDimLineEnd() const;

    void SetFrameDim(const CPoint2D& anchor, double angle, const CDimFrameText& text, const CDimStyle& style);
    void RebuildFrameDim();
    bool GenerateFrameDimCurves(const CDimPens& pens) const;

    void SetLeader(const CPointArray& vertices, bool spline, const CDimStyle& style,
                   const CLeaderSettings& settings);
    void RebuildLeader();
    bool GenerateLeaderCurves(const CDimPens& pens) const;
    CPoint2D GetLeaderEndPoint() const;
    double GetLeaderEndAngle() const;
    // The leader ends towards the right (texts hang to the right).
    bool IsLeaderRightSide() const;

    // --- Stream record ----------------------------------------------------

    // Writes the "V0.03" record (base block, erase stamp in memory snapshots,
    // CAM byte and CAM record, kind part); 1. Writes nothing and answers 0
    // for what the record cannot hold (kinds without a stream form here, a
    // polyline-form kind without a polyline, a generated path that cannot
    // be written) and for values that are not finite.
    int Write(CFile& file, StreamPurpose purpose);
    // Replaces the content by the next record, whose fields follow the
    // stream's version text. 1, or the spline setter's result. A damaged
    // stream (also a value, stored or rebuilt, that is not finite) is
    // reported, answers 0 and leaves the entity and the file position as
    // they were.
    int Read(CFile& file, CTLXCurves* owner, StreamPurpose purpose, bool resolveWithFilePath,
             const char* streamVersion = "V0.03");
    // What Write stores reads back, silently, into an entity of owner: a
    // changed entity (scaled, say) can write values that a read refuses.
    bool WritesReadableRecord(CTLXCurves* owner, StreamPurpose purpose);
    static int GetBaseBlockSize(const char* streamVersion);

private:
    static const OwnerState& DefaultOwnerState();
    GK_CURVE* QueryRecord(GK_CURVE* record);
    const GK_CURVE* QueryRecord(const GK_CURVE* record) const;
    void WriteBaseBlock(CArchive& ar) const;
    void ReadBaseBlock(CArchive& ar, int size);
    void WriteKindPart(CArchive& ar);
    int ReadKindPart(CArchive& ar, CTLXCurves* owner);
    bool CanWriteKindPart();
    bool CanWriteBlockPart();
    // Every number the record would store is finite: its geometry's and,
    // for kinds that store more, what the kind part writes.
    bool HoldsFiniteValues();
    // Lines, rays, arcs and polylines: the kind part is the geometry itself.
    bool StoresOnlyGeometry() const;
    // HoldsFiniteValues for a record just read, whose stored values the
    // stream has checked already.
    bool HoldsFiniteReadValues();
    // An ellipse made again from what its record reports, which a changed
    // one writes, holds finite values too.
    bool RemakesFromReportedValues() const;
    // What a read asks of the entity a record gives, beyond its stored values.
    bool HoldsSoundReadValues();
    // An ellipse's kind part, read back as Read would, passes Read's checks:
    // its values drift each time it is made again, so a record of axes too
    // unlike would write but not open.
    bool ShapeReadsBack();
    // Read's record into read, without a word: throws on damage.
    int ReadRecord(CTLXCurve& read, CFile& file, CTLXCurves* owner, StreamPurpose purpose,
                   const char* streamVersion) const;
    void TakeStreamedContent(CTLXCurve& read);
    // Mirror and Rotate: every kind moved by the map, then the CAM record;
    // caches dropped and the changed flag set.
    void ApplyPointMap(const CCurvePointMap& map);
    // Kinds 5, 8, 9 and 10 store values derived from the record (centre,
    // radius or axes, angles), which rounding moves by a few units in the
    // last place whenever a record is built from them. The values given (to
    // SetCircle, SetPoint or read from a stream) and what the record reported
    // just after are kept; while it still reports the same, the given values
    // are written, so a circle or point saves the coordinates it was given
    // and saving what was loaded gives the same bytes.
    // The record is asked again under the tolerance it first answered to:
    // what it reports may snap to the tolerance in force, and a drawing is
    // read to its own tolerance but may be written under another.
    struct StoredShapeValues
    {
        double read[6] = {};
        double reported[6] = {};
        double toleranceFactor = 0.0;
        double unitScale = 0.0;
    };
    bool GetShapeValues(double values[6]) const;
    void RememberShapeValues(const double read[6]);
    void KeepShapeValues(const StoredShapeValues& stored);
    bool ReportsCircleAsGiven(double cx, double cy, double radius) const;
    void RememberEllipseValues(double cx, double cy, double firstAxis, double secondAxis, double rotation);
    void GetValuesToStore(double values[6]) const;
    enum class SplineFit { Control, Closed, Tangents };

    void ExtrudeOutline(COutlineTessellator& tessellator, double z, double step, bool orientation,
                        bool cap);
    void BecomePolyline(GK_CURVE* polyline, CUndoRecorder* undo, int32_t slot);
    int ExplodePolyline(CTLXCurves& target);
    int ExplodeRegion(CTLXCurves& target);
    int ExplodeXRef(CTLXCurves& target);
    int AddPolylineVertex(const CPoint2D& point);
    int AddSplinePoint(const CPoint2D& point);
    int AddRegionVertex(const CPoint2D& point);
    int RebuildSplineFrom(const CPointArray& points);
    int CutAt(int32_t span, double param, bool atStart);
    int CutLine(const CPoint2D& p, bool atStart);
    int CutArc(const CPoint2D& p, bool atStart);
    int CutCircle(const CPoint2D& p, bool atStart);
    int CutEllipse(const CPoint2D& p, bool atStart);
    CTLXCurve& AddSplitPiece(CTLXCurves& target, int mode) const;
    int SplitLine(CTLXCurves& target, const std::vector<CPoint2D>& cuts, int mode);
    int SplitCircle(CTLXCurves& target, const std::vector<CPoint2D>& cuts, int mode);
    int SplitEllipse(CTLXCurves& target, const std::vector<CPoint2D>& cuts, int mode);
    int SplitRecord(CTLXCurves& target, const CSortedDoubleArray& list,
                    const std::vector<CPoint2D>& cuts, int mode);

    // Grip and marker points, made together on first need.
    struct PointCaches
    {
        COnceFlag gripsMade;
        CPointArray grips;
        COnceFlag markersMade;
        CPointArray markers;
    };
    PointCaches& EnsurePointCaches() const;

    void SetFlag(uint16_t bit, bool on);
    // All flags, the drawn bit among them (for a setter that clears them).
    void RestoreFlags(uint16_t flags);
    void MarkGeometryChanged();
    void CopyKindDataFrom(const CTLXCurve& source);
    void FreeKindCaches();
    template <typename Record>
    Record& EnsureKindData();
    int BuildSpline(const CPointArray* points, SplineFit fit, double startTx, double startTy,
                    double endTx, double endTy);
    void StartOrAppendPolyline(const GK_POINT& point);
    // The arc from the angle's point through the middle of the sweep to end
    // (the other way round when reversed), or a straight vertex when small.
    void AppendArcThrough(double cx, double cy, double radius, double startAngle, double sweep,
                          const CPoint2D& end, bool reversed);
    // Appends the record's arcs as arc entities and its straight runs as
    // polylines, with this entity's display properties; the index of the
    // first piece, -1 when the record has no spans.
    int AppendStraightRunsAndArcs(CTLXCurves& pieces, GK_CURVE* record);
    // The definition's entities and the attribute texts placed into `into`,
    // with the display properties that the contents' ByBlock values take;
    // the definition is there and the contents fit (CanExpandBlock).
    void PlaceBlockContents(CTLXCurves& into, int depth, int16_t colour, int16_t lineType,
                            int16_t lineWeight, const CTransform2D* outer) const;
    void AddAttributeTexts(CTLXCurves& into, int depth, int16_t colour, int16_t lineType,
                           int16_t lineWeight, const CTransform2D& placement) const;

    int32_t m_id;
    uint16_t m_flags = 0;   // without the drawn bit
    int16_t m_eraseStamp = 0;   // > 0 erased by an undoable delete
    double m_tolerance = kDefaultDrawingTolMm;
    int16_t m_kind = kNone;
    int16_t m_layer = 0;
    int16_t m_lineType = -1;    // -1 by layer, -2 by block, -3 none
    int16_t m_lineWeight = -1;  // -1 by layer
    int16_t m_color = -1;       // -1 by layer, -2 by block
    mutable std::atomic<uint8_t> m_drawn{0};
    float m_lineTypeScale = 1.0f;
    GkCurvePtr m_geometry;
    // Caches built on first need, also while the entity is read const by
    // several threads at once.
    CLazyPtr<GK_CURVE, GkCurveFree> m_approximation;
    CLazyRemadePtr<CPatternPath> m_patternCache;
    CLazyPtr<PointCaches> m_pointCaches;
    std::unique_ptr<CCurveKindData> m_kindData;
    std::unique_ptr<CCurveCamData> m_camData;
    std::unique_ptr<OwnerState> m_owner;  // null: the shared default
    // Out of line: only circles, points and ellipses have them.
    std::unique_ptr<StoredShapeValues> m_storedShape;
};
