// The section's sides placed in the wing's 3D frame.
#include "wing/model/RibSection.h"

#include "wing/model/RibSectionPanel.h"

#include "core/Transform3D.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kZero = 1e-7;

// Which points of a side the 3D strips keep: the rear thinned hardest, the
// nose kept whole; indices are those before thinning.
std::vector<bool> ThinningMask(int n)
{
    // All points start kept, and the loops only re-mark those behind n / 10; index n - 1 is
    // outside them and stays. With n = 100 the rear keeps 95, 91 down to 43, the middle 40, 37
    // down to 22, the front 19, 17 down to 11, and 0 to 10 stay whole: 38 points with the last.
    std::vector<bool> keep(n, true);
    const int b = static_cast<int>(0.4 * n);
    const int fifth = n / 5;
    const int tenth = n / 10;
    for (int i = n - 2, k = 0; i > b; --i, ++k)
        keep[i] = k % 4 == 3;
    for (int i = b, k = 0; i > fifth; --i, ++k)
        keep[i] = k % 3 == 0;
    for (int i = fifth, k = 0; i > tenth; --i, ++k)
        keep[i] = k % 2 == 1;
    return keep;
}

// Lays section x on X and section y on Z, with Y at zero until the transform moves it. An empty
// side gives false.
bool BuildSide(const CPointArray& side, const CTransform3D& transform, CPoint3DArray& out)
{
    out.RemoveAll();
    const int n = side.GetSize();
    if (n == 0)
        return false;
    const std::vector<bool> keep = ThinningMask(n);
    for (int i = 0; i < n; ++i) {
        if (keep[i])
            out.AddXYZ(side.GetAt(i)->x, 0.0, side.GetAt(i)->y);
    }
    // This extra point on the chord line brings the strip's end to zero height before the
    // transform, and makes it one longer than the mask keeps: 39 for 100.
    out.AddXYZ(side.GetAt(n - 1)->x, 0.0, 0.0);
    for (int i = 0; i < out.GetSize(); ++i)
        transform.TransformPoint(*out.GetAt(i));
    return true;
}

} // namespace

int CRibSection::BuildSurface3D(const CRib3DPlacement& rib, double xOffset, double yOffset,
                                double zOffset, bool tilt, bool washout, bool base, bool shear)
{
    m_UpperSide3D.RemoveAll();
    m_LowerSide3D.RemoveAll();
    m_MidSide3D.RemoveAll();
    if (!m_Panel || !m_Panel->HasProject())
        return 0;
    CTransform3D transform;
    if (tilt && !m_Panel->AppliesRootVertCorrection()) {
        const double a = m_AngleVertApplicato;
        if (m_Panel->GetDistanzaFraSemialiMM() >= kZero) {
            if (std::fabs(a) > kZero && shear && !m_PHANTOM) {
                transform.ShearYByZ(-a, false);
                // The sign of a selects the extreme point, as BuildSurfaceCurves last stored it,
                // so that must run first. With h = -20, a = 0.1 and a thickness of 3 the shift is
                // 2.007 - 1.5 = 0.507.
                const double h = a > 0.0 ? m_LowestLowerPoint.y : m_HighestUpperPoint.y;
                transform.Translate(0.0, std::fabs(h * std::tan(a)) - rib.thicknessMM / 2.0, 0.0,
                                    false);
            }
        } else if (std::fabs(m_Panel->GetDihedralAngle()) > kZero) {
            transform.ShearYByZ(m_Panel->GetDihedralAngle(), false);
        }
    }
    if (washout) {
        transform.RotateYAbout(-m_WashoutAngolo, CPoint3D(m_RefPoint.x, 0.0, m_RefPoint.y), false);
        transform.RotateX(m_PlaneAngle, false);
    }
    const double z = zOffset + (base ? m_BaseY : 0.0);
    transform.Translate(xOffset - m_LEPlanformY, rib.stationMM + yOffset, z, false);
    const bool upper = BuildSide(m_UpperPoints, transform, m_UpperSide3D);
    const bool lower = BuildSide(m_LowerPoints, transform, m_LowerSide3D);
    // The mid strip pairs points by index, so it needs equal counts; on a mismatch it stays empty.
    if (!upper || !lower || m_UpperSide3D.GetSize() != m_LowerSide3D.GetSize())
        return 0;
    for (int i = 0; i < m_UpperSide3D.GetSize(); ++i) {
        const CPoint3D& u = *m_UpperSide3D.GetAt(i);
        const CPoint3D& l = *m_LowerSide3D.GetAt(i);
        m_MidSide3D.AddXYZ((u.x + l.x) / 2.0, (u.y + l.y) / 2.0, (u.z + l.z) / 2.0);
    }
    return 1;
}
