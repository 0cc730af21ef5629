#pragma once

#include <string>

struct GK_CONTOUR;
struct GK_CONTOUR_SET;
struct GK_CURVE;
struct GK_LIST;

// Curve-library results as text, every coordinate with "%.17g", so that two
// results give the same text exactly when they are the same records.
class CCurveText
{
public:
    void Curve(const GK_CURVE* curve);
    void Contour(const GK_CONTOUR* contour);
    void Set(const GK_CONTOUR_SET* set);
    void Curves(const GK_LIST* curves);
    void Contours(const GK_LIST* contours);
    void Sets(const GK_LIST* sets);

    // A line of its own ("status 0", "report 0 0 1e-06 1").
    void Line(const std::string& text) { m_text += text + '\n'; }
    static std::string Number(double value);

    const std::string& Text() const { return m_text; }

private:
    void Values(std::initializer_list<double> values);

    std::string m_text;
};
