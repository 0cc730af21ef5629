/*
 * Runs the curve library's offsets and Booleans over generated shapes and over contours read from
 * DXF files, and adds each result as named text to the digest list. The two public methods build
 * or read the input, record it, and pass it to the private Add helpers, which do one operation per
 * entry. Names are composed from shape, part and operation, so an entry that differs points at the
 * step that produced it. Both public methods hold a tolerance scope while they work, because the
 * library's results depend on those settings.
 */
#include "CurveCorpusDigest.h"

#include "CurveText.h"
#include "DigestList.h"

#include "geomlib/gk_rib_shapes.h"

#include "geomlib/gk_boolean.h"
#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_dxf_reader.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_offset_robust.h"
#include "geomlib/gk_owners.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The values the engine's offsets start from, and the curve library's tests use.
constexpr double kToleranceFactor = 10.0;
// Passed with the factor above to GkToleranceScope, so changing either can alter the recorded
// results.
constexpr double kUnitScale = 1e-6;
constexpr double kDistances[] = {-5.0, -1.0, 1.0, 5.0};
// Ends of neighbouring entities closer than this are chained (mm).
constexpr double kChainGap = 1e-3;

using CurveList = GkCurveList;
using ContourList = GkContourList;
using SetList = GkContourSetList;

// Copies the pointers and not the objects: they stay valid only as long as the list's owner keeps
// the items. The cast is unchecked, so T has to be the type the list really holds.
template <typename T>
std::vector<T*> Items(const GK_LIST* list)
{
    std::vector<T*> out;
    for (GK_NODE* node = gk_list_first(list); node; node = gk_node_next(node))
        out.push_back(static_cast<T*>(gk_node_data(node)));
    return out;
}

// The sign goes into the word and the number is written without it, so -5 and +5 give names that
// differ in an explicit sign.
std::string DistanceName(double d)
{
    return std::string(d < 0 ? "offset-" : "offset+") + CCurveText::Number(d < 0 ? -d : d);
}

// Status, first failure, unit scale and attempts become part of the hashed text, so an offset that
// reaches the same geometry after a different number of attempts still changes the digest.
void ReportLine(CCurveText& text, const GK_OFFSET_REPORT& report)
{
    text.Line("report " + std::to_string(report.status) + " " + std::to_string(report.first_failure) + " " +
              CCurveText::Number(report.unit_scale) + " " + std::to_string(report.attempts));
}

std::string SetText(const GK_CONTOUR_SET* set)
{
    CCurveText text;
    text.Set(set);
    return text.Text();
}

} // namespace

void CCurveCorpusDigest::AddOffsets(const std::string& name, GK_CONTOUR* contour)
{
    // Every distance starts again from the original contour, so one result never feeds the next.
    for (const double d : kDistances) {
        GK_OFFSET_REPORT report{};
        const ContourList result(gk_contour_offset_robust(contour, d, nullptr, nullptr, &report));
        CCurveText text;
        ReportLine(text, report);
        text.Contours(result.get());
        m_list.Add(name + ":" + DistanceName(d), text.Text());
    }
}

void CCurveCorpusDigest::AddSetOffsets(const std::string& name, GK_CONTOUR_SET* set)
{
    for (const double d : kDistances) {
        GK_OFFSET_REPORT report{};
        const SetList result(gk_contour_set_offset_robust(set, d, nullptr, nullptr, &report));
        CCurveText text;
        ReportLine(text, report);
        text.Sets(result.get());
        // The "set-" keeps these names apart from those of a single contour's offsets under the
        // same prefix.
        m_list.Add(name + ":set-" + DistanceName(d), text.Text());
    }
}

void CCurveCorpusDigest::AddBooleans(const std::string& name, const GK_CONTOUR_SET* a,
                                     const GK_CONTOUR_SET* b)
{
    using Operation = GK_LIST* (*)(const GK_CONTOUR_SET*, const GK_CONTOUR_SET*, GK_LIST*, GK_STATUS*);
    // Difference is listed twice with the operands exchanged, because a minus b and b minus a are
    // different shapes; union and intersection need one order each.
    const struct {
        const char* name;
        Operation operation;
        const GK_CONTOUR_SET* first;
        const GK_CONTOUR_SET* second;
    } operations[] = {
        {"union", gk_contour_set_union, a, b},
        {"a-minus-b", gk_contour_set_difference, a, b},
        {"b-minus-a", gk_contour_set_difference, b, a},
        {"intersection", gk_contour_set_intersection, a, b},
    };
    for (const auto& op : operations) {
        // Starts as failed, so an operation that never wrote its status would not be recorded as a
        // success.
        GK_STATUS status = GK_STATUS_FAILED;
        const SetList result(op.operation(op.first, op.second, nullptr, &status));
        CCurveText text;
        text.Line("status " + std::to_string(status));
        text.Sets(result.get());
        m_list.Add(name + ":" + op.name, text.Text());
    }
}

void CCurveCorpusDigest::AddRibShapes()
{
    // Has to live until the end of the method: the shapes, offsets and Booleans below are all
    // meant to run under these values.
    const GkToleranceScope scope(kToleranceFactor, kUnitScale);
    const std::vector<gk_test::RibSet> holes = gk_test::lightening_holes();
    for (size_t i = 0; i < holes.size(); ++i) {
        const std::string name = "curves:hole" + std::to_string(i);
        m_list.Add(name + ":input", SetText(holes[i].get()));
        // Offsets the first contour of the set; front() requires that there is one.
        AddOffsets(name, Items<GK_CONTOUR>(holes[i]->contours).front());
    }

    // Spans ahead of that percentage of the chord are arcs.
    const struct {
        int perSide;
        int arcsPercent;
    } ribs[] = {{50, 10}, {100, 3}, {100, 0}, {1000, 3}};
    // The name counts points on both sides, so perSide 50 with 10 percent gives
    // "curves:rib100-nose-arcs10pct", and the generator receives the fraction 0.1.
    for (const auto& r : ribs) {
        const std::string name = "curves:rib" + std::to_string(2 * r.perSide) + "-nose-arcs" +
                                 std::to_string(r.arcsPercent) + "pct";
        const gk_test::RibSet rib = gk_test::naca_rib_region(r.perSide, r.arcsPercent / 100.0);
        m_list.Add(name + ":input", SetText(rib.get()));
        AddOffsets(name, Items<GK_CONTOUR>(rib->contours).front());
        // The list borrows the hole sets. The vector goes on owning them, and the next rib uses
        // them again, so deleting the list must leave its items alone.
        GK_LIST* holeSets = gk_list_new();
        for (size_t i = 0; i < holes.size(); ++i) {
            AddBooleans(name + ":hole" + std::to_string(i), rib.get(), holes[i].get());
            gk_list_append(holeSets, holes[i].get());
        }
        const SetList lightened(gk_contour_set_subtract_list(rib.get(), holeSets, nullptr));
        gk_list_delete(holeSets);
        CCurveText text;
        text.Sets(lightened.get());
        m_list.Add(name + ":lightened", text.Text());
        // Subtracting the holes yields a list of sets, so the parts are numbered and offset one by
        // one. The pointers belong to lightened, which outlives the loop.
        const std::vector<GK_CONTOUR_SET*> parts = Items<GK_CONTOUR_SET>(lightened.get());
        for (size_t k = 0; k < parts.size(); ++k)
            AddSetOffsets(name + ":lightened" + std::to_string(k), parts[k]);
    }

    // The seeds are fixed so that the same stars come back on each run; otherwise their digests
    // could not be compared.
    const struct {
        int vertices;
        unsigned seeds[2];
    } stars[] = {{200, {1, 2}}, {2000, {3, 4}}};
    for (const auto& s : stars) {
        // Both stars are kept beyond the inner loop, since the Boolean entries after it need the
        // pair.
        gk_test::RibSet shapes[2];
        for (int k = 0; k < 2; ++k) {
            const std::string name =
                "curves:star" + std::to_string(s.vertices) + "-seed" + std::to_string(s.seeds[k]);
            shapes[k] = gk_test::polygon_region(gk_test::random_star(s.vertices, s.seeds[k]));
            m_list.Add(name + ":input", SetText(shapes[k].get()));
            AddOffsets(name, Items<GK_CONTOUR>(shapes[k]->contours).front());
        }
        const std::string pair = "curves:star" + std::to_string(s.vertices) + "-seeds" +
                                 std::to_string(s.seeds[0]) + "+" + std::to_string(s.seeds[1]);
        AddBooleans(pair, shapes[0].get(), shapes[1].get());
    }
}

void CCurveCorpusDigest::AddDxfContours(const std::string& name, const std::string& path)
{
    const GkToleranceScope scope(kToleranceFactor, kUnitScale);
    int32_t error = 0;
    CurveList curves(gk_dxf_read_curves(path.c_str(), nullptr, nullptr, nullptr, &error));
    // A file that cannot be read still leaves an entry, with its error code, so a change from
    // readable to refused shows up in the digest.
    if (!curves) {
        m_list.AddRefused(name + ":read", "error " + std::to_string(error) + "\n");
        return;
    }
    // Written before the normalisation below, which works on this same list; later the text would
    // no longer show what the reader itself returned.
    CCurveText read;
    read.Line("error " + std::to_string(error));
    read.Curves(curves.get());
    m_list.Add(name + ":read", read.Text());

    gk_curve_list_normalize(curves.get());
    int32_t openChains = 0;
    const SetList sets(
        gk_contours_from_curve_list(curves.get(), nullptr, kChainGap, nullptr, &openChains));
    CCurveText chained;
    // The count is taken after the chaining, so it records the curves still in the list at that
    // point.
    chained.Line("open chains " + std::to_string(openChains) + " left " + std::to_string(curves->count));
    chained.Sets(sets.get());
    m_list.Add(name + ":contours", chained.Text());

    const std::vector<GK_CONTOUR_SET*> found = Items<GK_CONTOUR_SET>(sets.get());
    for (size_t k = 0; k < found.size(); ++k) {
        const std::string set = name + ":set" + std::to_string(k);
        const std::vector<GK_CONTOUR*> contours = Items<GK_CONTOUR>(found[k]->contours);
        for (size_t j = 0; j < contours.size(); ++j)
            AddOffsets(set + "-contour" + std::to_string(j), contours[j]);
        // Neighbours are paired and not every combination: three sets give 0+1 and 1+2. The last
        // set has no successor, and a file with one set gets no Boolean entries.
        if (k + 1 < found.size())
            AddBooleans(set + "+set" + std::to_string(k + 1), found[k], found[k + 1]);
    }
}
