/*
 * Measures an airfoil from its two point surfaces, brings it onto the 0 to 100 chord and keeps it
 * in an INI section. First and Last read a point without asking whether there is one, so the
 * methods test the surface sizes before calling them. Normalize moves the points but leaves the
 * four measures alone; ComputeThicknessCamber refreshes them.
 */
#include "airfoils/Profilo.h"

#include "core/IniFile.h"
#include "core/Tolerances.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Ends closer than this to where Normalize puts them count as normalised.
constexpr double kNormalizedTol = 0.01;
// A chord extent or a difference of slopes below these is none.
constexpr double kZeroTol = 1e-7;
constexpr double kBisectorTol = 1e-5;

const CPoint2D& First(const CPointArray& a) { return *a.GetAt(0); }
const CPoint2D& Last(const CPointArray& a) { return *a.GetAt(a.GetSize() - 1); }

bool Near(double value, double target) { return std::fabs(value - target) <= kNormalizedTol; }

// The perpendicular bisector of the segment a-b as y = slope * x + intercept.
struct Bisector {
    double slope = 0.0;
    double intercept = 0.0;
};

// A segment with almost no dx has a level bisector, so its angle is set to 0. For a = (0, 0) and b
// = (2, 2) the angle is 45 + 90 = 135 degrees, the slope -1, the midpoint (1, 1) and the intercept
// 2.
Bisector BisectorOf(const CPoint2D& a, const CPoint2D& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double angle = std::fabs(dx) < kBisectorTol ? 0.0 : std::atan2(dy, dx) + std::numbers::pi / 2.0;
    const double slope = std::tan(angle);
    const double xm = (a.x + b.x) / 2.0;
    const double ym = (a.y + b.y) / 2.0;
    return {slope, ym - xm * slope};
}

double Distance(double x, double y, const CPoint2D& p) { return std::hypot(p.x - x, p.y - y); }

void ShearAndScale(CPointArray& surface, double xLe, double yLe, double yTe, double k)
{
    for (int i = 0; i < surface.GetSize(); ++i) {
        CPoint2D& p = *surface.GetAt(i);
        const double x = (p.x - xLe) * k;
        // x is already percent of the chord, so the two weights add up to one and the line between
        // the mean end points is taken off. With yLe 0, yTe 0.1, k 100, x 50 and an old y of 0.1,
        // y becomes 100 * (0.1 - 0.05) = 5.
        p.y = k * (p.y - yLe * (CProfilo::kChord - x) / CProfilo::kChord - yTe * x / CProfilo::kChord);
        p.x = x;
    }
}

} // namespace

void CProfilo::LoadFromProfile(CIniFile& ini, const char* section)
{
    m_name = ini.GetString(section, "Nome", "");
    m_note = ini.GetString(section, "Note", "");
    m_maxThickness = ini.GetDouble(section, "MaxSpessore", 0.0);
    m_maxThicknessPos = ini.GetDouble(section, "MaxSpessoreSuCorda", 0.0);
    m_maxCamber = ini.GetDouble(section, "MaxCamber", 0.0);
    m_maxCamberPos = ini.GetDouble(section, "MaxCamberSuCorda", 0.0);
    m_upper.LoadFromProfile(ini, section, "XYSup");
    m_lower.LoadFromProfile(ini, section, "XYInf");
}

void CProfilo::SaveToProfile(CIniFile& ini, const char* section) const
{
    ini.WriteString(section, "Nome", m_name);
    ini.WriteString(section, "Note", m_note);
    ini.WriteDouble(section, "MaxSpessore", m_maxThickness);
    ini.WriteDouble(section, "MaxSpessoreSuCorda", m_maxThicknessPos);
    ini.WriteDouble(section, "MaxCamber", m_maxCamber);
    ini.WriteDouble(section, "MaxCamberSuCorda", m_maxCamberPos);
    m_upper.SaveToProfile(ini, section, "XYSup");
    m_lower.SaveToProfile(ini, section, "XYInf");
}

void CProfilo::ComputeThicknessCamber()
{
    m_maxThickness = 0.0;
    m_maxCamber = 0.0;
    m_maxThicknessPos = kDefaultMeasurePos;
    m_maxCamberPos = kDefaultMeasurePos;
    if (m_lower.GetSize() < 2 || m_upper.GetSize() < 2)
        return;
    double thickness = 0.0, thicknessX = 0.0, camber = 0.0, camberX = 0.0;
    for (int i = 0; i < m_lower.GetSize(); ++i) {
        const CPoint2D& p = *m_lower.GetAt(i);
        // The upper surface is interpolated at the lower surface's x values, so a maximum is found
        // at a lower point and not between two of them.
        const double yu = m_upper.InterpolateY(p.x, i == 0);
        if (yu - p.y > thickness) {
            thickness = yu - p.y;
            thicknessX = p.x;
        }
        // Both maxima start from 0: a mean line that never rises above 0 gives camber 0 at
        // position 0, not at the default position.
        if ((yu + p.y) / 2.0 > camber) {
            camber = (yu + p.y) / 2.0;
            camberX = p.x;
        }
    }
    // A lower surface without chord extent keeps the values as measured.
    const double extent = std::fabs(Last(m_lower).x - First(m_lower).x);
    // A lower surface from 0 to 50 gives scale 2: thickness 6 at x 15 becomes 12 at 30.
    const double scale = extent < kZeroTol ? 1.0 : kChord / extent;
    m_maxThickness = thickness * scale;
    m_maxThicknessPos = thicknessX * scale;
    m_maxCamber = camber * scale;
    m_maxCamberPos = camberX * scale;
}

bool CProfilo::IsNormalized() const
{
    if (m_upper.GetSize() <= 2 || m_lower.GetSize() <= 2)
        return true;
    // The height is tested on the mean of the two ends, so a blunt trailing edge at 0.5 and -0.5
    // passes, while the x of each surface must fit by itself.
    return Near(First(m_upper).x, 0.0) && Near(Last(m_upper).x, kChord)
        && Near((First(m_upper).y + First(m_lower).y) / 2.0, 0.0)
        && Near(First(m_lower).x, 0.0) && Near(Last(m_lower).x, kChord)
        && Near((Last(m_upper).y + Last(m_lower).y) / 2.0, 0.0);
}

void CProfilo::Normalize()
{
    if (m_upper.GetSize() < 3 || m_lower.GetSize() < 3 || IsNormalized())
        return;
    const double xLe = std::min(First(m_upper).x, First(m_lower).x);
    const double yLe = (First(m_upper).y + First(m_lower).y) / 2.0;
    const double xTe = std::max(Last(m_upper).x, Last(m_lower).x);
    const double yTe = (Last(m_upper).y + Last(m_lower).y) / 2.0;
    // An airfoil without chord has no scale to normalise by.
    if (xTe - xLe < kZeroTol)
        return;
    const double k = kChord / (xTe - xLe);
    ShearAndScale(m_lower, xLe, yLe, yTe, k);
    ShearAndScale(m_upper, xLe, yLe, yTe, k);

    // After scaling, the surface that began further forward starts at x 0, so at most one
    // insertion runs: with the upper surface at 0 and the lower at 1, the lower one gets the
    // upper's first point in front.
    const CPoint2D upperStart = First(m_upper);
    const CPoint2D lowerStart = First(m_lower);
    if (std::fabs(upperStart.x) > kNormalizedTol)
        m_upper.InsertAt(0, lowerStart);
    if (std::fabs(lowerStart.x) > kNormalizedTol)
        m_lower.InsertAt(0, upperStart);
}

double CProfilo::GetTEThickness() const
{
    if (m_upper.GetSize() < 3 || m_lower.GetSize() < 3)
        return -1.0;
    return Last(m_upper).y - Last(m_lower).y;
}

double CProfilo::GetRelativeTEThickness() const
{
    const double thickness = GetTEThickness();
    // The -1 for too few points goes back undivided, so that it can still be recognised.
    if (m_upper.GetSize() < 3 || m_lower.GetSize() < 3)
        return thickness;
    const double extent = std::max(Last(m_upper).x, Last(m_lower).x) - std::min(First(m_upper).x, First(m_lower).x);
    return extent > kZeroTol ? thickness / extent : thickness;
}

// A step takes the first and the i-th point of both surfaces, lets the two bisectors cross at a
// centre and averages its distances to the four points. With both noses at (0, 0) and the points
// (1, 2) and (1, -2), the bisectors y = -0.5x + 1.25 and y = 0.5x - 1.25 cross at (2.5, 0), and
// all four distances are 2.5.
double CProfilo::EstimateLERadius() const
{
    const int nu = m_upper.GetSize();
    const int nl = m_lower.GetSize();
    if (nu < 3 || nl < 3)
        return -1.0;
    // Steps beyond the shorter surface have no second point to pair with.
    const int steps = std::min({std::max((nu + nl) / 30, 1), nu - 1, nl - 1});
    const CPoint2D& u0 = First(m_upper);
    const CPoint2D& l0 = First(m_lower);
    double sum = 0.0;
    int count = 0;
    for (int i = 1; i <= steps; ++i) {
        const CPoint2D& ui = *m_upper.GetAt(i);
        const CPoint2D& li = *m_lower.GetAt(i);
        const Bisector up = BisectorOf(u0, ui);
        const Bisector low = BisectorOf(l0, li);
        // Parallel bisectors have no crossing, and the divisions below would be by a value near
        // zero.
        if (std::fabs(up.slope - low.slope) <= kBisectorTol)
            continue;
        const double xc = (up.intercept - low.intercept) / (low.slope - up.slope);
        const double yc = (low.slope * up.intercept - low.intercept * up.slope) / (low.slope - up.slope);
        sum += Distance(xc, yc, u0) + Distance(xc, yc, ui) + Distance(xc, yc, l0) + Distance(xc, yc, li);
        count += 4;
    }
    return count > 0 ? sum / count : -1.0;
}
