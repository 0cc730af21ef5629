#pragma once

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/Point2D.h"

#include <algorithm>

class CClipInset;
class CIniFile;

// One lightening hole: a free polygon, a rectangle, an ellipse or a shape
// clipped to its part's outline inset by the web thickness, with the hole
// regions and drawing outlines it builds from that description.
class CAlleggShape
{
public:
    enum Geometry { kFreePolygon = 0, kRectangle = 1, kEllipse = 2, kShaped = 3 };

    CAlleggShape();
    virtual ~CAlleggShape() = default;
    CAlleggShape(const CAlleggShape&) = delete;
    CAlleggShape& operator=(const CAlleggShape&) = delete;

    // Every field; the outline and both collections deep, the clip pointers
    // shared.
    void CopyFrom(const CAlleggShape& other);

    // P0 bottom-left, P1 bottom-right, P2 top-right, P3 top-left. HasHoles,
    // or 0 when the quadrilateral cannot hold a hole of web thickness T (a
    // thickness that is not a positive number included).
    int SetShape(CPoint2D p0, CPoint2D p1, CPoint2D p2, CPoint2D p3, double thickness,
                 int tipoWeb, int tipoGeom, int ribMode);
    int ApplySettings(int mode);
    int SetRectangle(const CPoint2D& centre, double width, double height, double angle);
    int SetEllipse(const CPoint2D& centre, double width, double height, double angle);
    void UpdateFromOutline();
    // The outline a smart shape on the four corners, fillets X0..X3, Y0..Y3.
    void SetSmartOutline(const CPoint2D corners[4], const double fillets[8]);
    void BuildGeometry();
    void RemoveSmallHoles(double minArea);

    void Write(CIniFile& ini, const char* section, const char* itemPrefix);
    // The shape as Write stored it, rebuilt; 0 (the shape as it was) for a
    // type, count or measure out of range.
    int Read(CIniFile& ini, const char* section, const char* itemPrefix);

    // The web lines of a pattern, from the first four outline vertices.
    void AddWebDiagonal(CTLXCurves& webs) const;
    void AddWebCounterDiagonal(CTLXCurves& webs) const;
    void AddWebLengthwise(CTLXCurves& webs) const;
    void AddWebCrosswise(CTLXCurves& webs) const;
    void AddWebDiamond(CTLXCurves& webs) const;
    void ApplyWebs(CTLXCurves& regions, const CTLXCurves& webLines) const;
    void RoundPieces(CTLXCurves& pieces, double radius) const;
    // The radius ApplyWebs rounds the hole pieces of web thickness t with.
    static double PieceRoundingRadius(double thickness) { return std::max(thickness / 2.0, 1.0); }
    // The scratch sets of the rounding share the tables' style tables.
    static void RoundCorners(CTLXCurve& piece, double radius, CTLXCurves& tables);

    CTLXCurves* m_ClipOutlines = nullptr;  // not owned
    CTLXCurve* m_ClipOutline = nullptr;    // not owned; before m_ClipOutlines
    // Not owned: the clip outlines already inset by the thickness, which a
    // list cutting many shapes into the same outlines makes once.
    const CClipInset* m_ClipInsets = nullptr;
    int m_TipoGeom = kFreePolygon;
    CPoint2D m_PcMM;
    double m_ThicknessMM = 3.0;
    double m_Value1MM = 10.0;
    double m_Value2MM = 10.0;
    double m_Angolo = 0.0;
    int m_TipoWeb = 0;
    CTLXCurve m_Outline;
    int m_AlsoXMirrored = 0;
    int m_AlsoYMirrored = 0;
    int m_ModoAsseSimmetria = 0;
    int m_RibMode = 0;
    int m_HasHoles = 0;
    int m_IsCuttable = 0;
    CTLXCurves m_HoleRegions;
    // The drawing outlines of the holes share the holes' tables: a second
    // set of its own cost more to make and reset than the outlines.
    CTLXCurves m_HoleOutlines{m_HoleRegions};
    double m_HolesArea = 0.0;

private:
    int FreeShapeFlag() const;
    bool OutlineCorners(CPoint2D corners[4]) const;
    void AddWebLine(CTLXCurves& webs, const CPoint2D& a, const CPoint2D& b) const;
    void AddWebs(CTLXCurves& webs) const;
    void BuildVertexShape();
    void BuildShapedHole();
    void ClipShapedHole();
    void AddOutlineRegion();
    void Mirror();
    void FinishRegions();
};
