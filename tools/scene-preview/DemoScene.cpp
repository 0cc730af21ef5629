/*
 * Fills a scene with half-wing geometry made from flat outlines. Section and Rectangle return
 * points in the y-z plane, and Extrude shifts such an outline and sweeps it along x into the
 * triangles of one mesh. BuildDemoScene makes the ribs and spars this way, adds the optional plan
 * and updates the bounds last, once all geometry is in.
 */
#include "DemoScene.h"

#include "view3d/ImagePlane3D.h"
#include "view3d/Mesh3D.h"
#include "view3d/Scene3D.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kSpan = 900;
constexpr double kChord = 250;
constexpr int kRibs = 10;
constexpr double kRibThickness = 3;
constexpr double kPi = 3.14159265358979323846;

struct Point2 {
    double y, z;
};

// The outline of a symmetric 12 % section, counter-clockwise seen from +x.
std::vector<Point2> Section(double chord)
{
    std::vector<Point2> outline;
    constexpr int kHalf = 40;
    const auto thickness = [](double t) {
        return 0.6 * (0.2969 * std::sqrt(t) - 0.126 * t - 0.3516 * t * t + 0.2843 * t * t * t - 0.1036 * t * t * t * t);
    };
    // The cosine turns even steps of i into t from 0 to 1 and packs the points near both ends: i =
    // 0, 20 and 40 give t = 0, 0.5 and 1. This pass covers the negative z side, from y = chord to
    // y = 0.
    for (int i = 0; i <= kHalf; ++i) {
        const double t = 0.5 * (1 - std::cos(kPi * i / kHalf));
        outline.push_back({chord * (1 - t), -chord * thickness(t)});
    }
    // Both end points are already in the outline, so this pass runs from 39 down to 1. 41 + 39
    // points make 80.
    for (int i = kHalf - 1; i > 0; --i) {
        const double t = 0.5 * (1 - std::cos(kPi * i / kHalf));
        outline.push_back({chord * (1 - t), chord * thickness(t)});
    }
    return outline;
}

// The outline swept along x from x0 to x1, closed at both ends (a fan:
// the section is convex).
void Extrude(CMesh3D& mesh, const std::vector<Point2>& outline, double x0, double x1, double dy, double dz)
{
    const size_t n = outline.size();
    // The modulo joins the last point back to the first, which closes the side wall.
    const auto at = [&](size_t i, double x) { return CPoint3D{x, outline[i % n].y + dy, outline[i % n].z + dz}; };
    for (size_t i = 0; i < n; ++i) {
        mesh.m_facets.AddNew()->SetCorners(at(i, x0), at(i + 1, x0), at(i + 1, x1));
        mesh.m_facets.AddNew()->SetCorners(at(i, x0), at(i + 1, x1), at(i, x1));
    }
    for (size_t i = 1; i + 1 < n; ++i) {
        mesh.m_facets.AddNew()->SetCorners(at(0, x0), at(i + 1, x0), at(i, x0));
        mesh.m_facets.AddNew()->SetCorners(at(0, x1), at(i, x1), at(i + 1, x1));
    }
}

std::vector<Point2> Rectangle(double width, double height)
{
    return {{-width / 2, -height / 2}, {width / 2, -height / 2}, {width / 2, height / 2}, {-width / 2, height / 2}};
}

}  // namespace

void BuildDemoScene(CScene3D& scene, const CString& planPicture)
{
    CScene3DGroup& ribs = *scene.m_groups.FindGroup("Ribs", true);
    const std::vector<Point2> section = Section(kChord);
    for (int i = 0; i < kRibs; ++i) {
        CMesh3D& rib = *ribs.m_meshes.AddNew();
        rib.m_name = CString::Formatted("A-%d", i + 1);
        rib.m_color = 0x40A0E0;  // 0x00BBGGRR: a light wood
        // Dividing by kRibs - 1 puts a rib at each end of the span: x = 0, 100 and so on to 900.
        // The last rib ends at 903, hence the spar length of kSpan + kRibThickness.
        const double x = kSpan * i / (kRibs - 1);
        Extrude(rib, section, x, x + kRibThickness, 0, 0);
    }
    CScene3DGroup& spars = *scene.m_groups.FindGroup("Spars", true);
    const double sparAt[2] = {0.3 * kChord, 0.65 * kChord};
    for (int i = 0; i < 2; ++i) {
        CMesh3D& spar = *spars.m_meshes.AddNew();
        spar.m_name = i == 0 ? "Main spar" : "Rear spar";
        spar.m_color = 0x3050A0;
        Extrude(spar, Rectangle(6, 18 - 6 * i), 0, kSpan + kRibThickness, sparAt[i], 0);
    }
    if (!planPicture.IsEmpty()) {
        CImagePlane3D& plan = *ribs.m_planes.AddNew();
        plan.m_name = "Plan";
        plan.BuildFromPicture(planPicture, {-20, -(kChord + 20), 0}, {kSpan + 20, 20, 0}, -40);
    }
    scene.UpdateBounds();
}
