#pragma once

#include <string>

class CDigestList;
struct GK_CONTOUR;
struct GK_CONTOUR_SET;

// Offsets and Booleans of the curve library over the rib shapes of its
// tests and over the closed contours its DXF reader finds in the corpus,
// each result written as text (CCurveText) and hashed. The library runs at
// fixed values throughout, whatever the drawings before set.
class CCurveCorpusDigest
{
public:
    explicit CCurveCorpusDigest(CDigestList& list) : m_list(list) {}

    // NACA ribs plain and with arcs, their lightening holes, the rib less its
    // holes, and star polygons.
    void AddRibShapes();
    // The file's curves as the reader gives them, chained into nested sets of
    // closed contours: every contour offset, each set with the next one in
    // every Boolean operation.
    void AddDxfContours(const std::string& name, const std::string& path);

private:
    // By -5, -1, +1 and +5 mm through the retry ladder.
    void AddOffsets(const std::string& name, GK_CONTOUR* contour);
    void AddSetOffsets(const std::string& name, GK_CONTOUR_SET* set);
    // Union, both differences and the intersection.
    void AddBooleans(const std::string& name, const GK_CONTOUR_SET* a, const GK_CONTOUR_SET* b);

    CDigestList& m_list;
};
