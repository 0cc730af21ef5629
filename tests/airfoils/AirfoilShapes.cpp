/*
 * Reads reference sections from the test data and computes the exact four-digit NACA surface to
 * compare airfoils with. Naca gives one surface point for a chord position, and the two functions
 * after it search along that curve for the nearest point or for the nose. The formulas work on a
 * unit chord, while ShapeAirfoil returns percent of the chord, so callers must divide by 100
 * before measuring a distance.
 */
#include "AirfoilShapes.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

std::string ShapeText(const char* name)
{
    std::ifstream in(std::string(VELMORA_TEST_DATA_DIR) + "/airfoil-shapes/" + name + ".dat");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

CProfilo ShapeAirfoil(const char* name)
{
    std::istringstream in(ShapeText(name));
    std::string title;
    std::getline(in, title);
    std::vector<std::pair<double, double>> points;
    double x = 0.0, y = 0.0;
    while (in >> x >> y)
        points.emplace_back(100.0 * x, 100.0 * y);
    CProfilo p;
    p.m_name = title.c_str();
    // The middle point is the leading edge, so the file needs as many points above as below: of 9
    // points, index 4 is the nose.
    const size_t nose = points.size() / 2;
    // The file runs from the trailing edge to the nose. Inserting each point at the front turns
    // this round, so both sides start at the nose, which both loops include.
    for (size_t i = 0; i <= nose; ++i)
        p.m_upper.InsertXY(0, points[i].first, points[i].second);
    for (size_t i = nose; i < points.size(); ++i)
        p.m_lower.AddXY(points[i].first, points[i].second);
    return p;
}

namespace {

struct NacaPoint {
    double x = 0.0;
    double y = 0.0;
};

NacaPoint Naca(double xc, double m, double p, double t, bool upper)
{
    // The five coefficients add up to zero, so the thickness vanishes at xc = 1 and the trailing
    // edge is closed.
    const double yt = 5.0 * t
                      * (0.2969 * std::sqrt(xc) - 0.1260 * xc - 0.3516 * xc * xc + 0.2843 * xc * xc * xc
                         - 0.1036 * xc * xc * xc * xc);
    double yc = 0.0, dyc = 0.0;
    // With m = 0 both branches are skipped, so a symmetric section may pass p = 0 without dividing
    // by zero.
    if (m > 0.0 && xc < p) {
        yc = m / (p * p) * (2 * p * xc - xc * xc);
        dyc = 2 * m / (p * p) * (p - xc);
    } else if (m > 0.0) {
        yc = m / ((1 - p) * (1 - p)) * (1 - 2 * p + 2 * p * xc - xc * xc);
        dyc = 2 * m / ((1 - p) * (1 - p)) * (p - xc);
    }
    const double a = std::atan(dyc);
    const double sign = upper ? 1.0 : -1.0;
    // The thickness is laid off at right angles to the camber line, so the x of the point differs
    // from xc where that line slopes.
    return {xc - sign * yt * std::sin(a), yc + sign * yt * std::cos(a)};
}

} // namespace

double DistanceToNaca(double x, double y, double m, double p, double t)
{
    double best = 1e9;
    for (const bool upper : {true, false}) {
        // The surface parameter is sqrt(x/c), which is smooth at the nose.
        const auto dist = [&](double u) {
            const NacaPoint q = Naca(u * u, m, p, t, upper);
            return std::hypot(q.x - x, q.y - y);
        };
        double bestU = 0.0, bestD = 1e9;
        for (int i = 0; i <= 2000; ++i) {
            const double d = dist(i / 2000.0);
            if (d < bestD) {
                bestD = d;
                bestU = i / 2000.0;
            }
        }
        // The coarse scan finds the nearest of 2001 samples. The true minimum is sought within one
        // step on either side, kept inside 0 to 1.
        double lo = std::max(0.0, bestU - 1.0 / 2000), hi = std::min(1.0, bestU + 1.0 / 2000);
        // Each round drops the third of the interval next to the worse of two inner points,
        // leaving 2/3 of it. This needs a single minimum in the interval.
        for (int k = 0; k < 200; ++k) {
            const double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
            if (dist(a) < dist(b))
                hi = b;
            else
                lo = a;
        }
        best = std::min(best, dist(0.5 * (lo + hi)));
    }
    return best;
}

double NacaNoseHeight(double m, double p, double t)
{
    double bestX = 1.0, bestY = 0.0;
    for (const bool upper : {true, false}) {
        for (int i = 0; i <= 100000; ++i) {
            // With u up to 0.1 the scan covers the first 1% of the chord. On a cambered section
            // the smallest x lies off the camber line's start and can be below zero.
            const double u = 0.1 * i / 100000.0;
            const NacaPoint q = Naca(u * u, m, p, t, upper);
            if (q.x < bestX) {
                bestX = q.x;
                bestY = q.y;
            }
        }
    }
    return bestY;
}
