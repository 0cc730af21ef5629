// Each drawing works to curve-library values of its own: drawings open side
// by side give what each gives alone.

#include "drawing/document/CadDrawing.h"

#include "support/ResourceTestBytes.h"

#include "drawing/entities/DrawingTestBuilder.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "core/PointArray.h"
#include "geomlib/gk_tolerance.h"
#include "platform/MemFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The values the program sets at start-up, before any drawing is opened.
constexpr double kStartToleranceFactor = 10000;
constexpr double kStartUnitScale = 1e-6;

Bytes StreamOf(CTLXCurves& curves)
{
    CMemFile file;
    curves.Save(file, StreamPurpose::DiskImage);
    return file.Data();
}

void AddRegion(CTLXCurves& curves, double x, double y, double w, double h, double bulge)
{
    CTLXCurve outline(-1);
    outline.BeginPolyline(x, y);
    outline.AppendVertexBulge(x + w, y, bulge);
    outline.AppendVertex(x + w, y + h);
    outline.AppendVertexBulge(x, y + h, bulge);
    outline.AppendVertex(x, y);
    curves.AddNew()->MakeRegionFromCurve(outline);
}

// A small part in millimetres: curves (a polyline with a step of 6e-5 mm
// among them) whose offsets, and regions whose Booleans, come out
// differently at the two drawings' values. Two pairs of regions: the first
// two against the last two, edges almost touching.
std::unique_ptr<CTLXCurves> PartCurves()
{
    auto curves = std::make_unique<CTLXCurves>();
    curves->AddNew()->SetEllipse(10, 12, 9, 4, 0.3);
    CPointArray points;
    for (const auto& xy : {CPoint2D(0, 0), CPoint2D(5, 7), CPoint2D(11, 3), CPoint2D(17, 9), CPoint2D(24, 1)})
        points.Add(xy);
    curves->AddNew()->SetSplineInterpolated(&points);
    curves->AddNew()->SetEllipticalArc(30, 10, 7, 3, 0.5, 0.3, 4.0, true, true);
    curves->AddNew()->SetArcRecord(30, 30, 6, 0.2, 2.5, 1);
    CTLXCurve& outline = *curves->AddNew();
    outline.BeginPolyline(0, 20);
    outline.AppendVertexBulge(8, 20, 0.3);
    outline.AppendVertex(8.00005, 20.00003);
    outline.AppendVertex(16, 24);
    outline.AppendVertexBulge(20, 30, -0.4);
    outline.AppendVertex(0, 30);
    outline.AppendVertex(0, 20);
    AddRegion(*curves, 0, 0, 10, 10, 0.2);
    AddRegion(*curves, 20, 0, 10, 10, -0.1);
    AddRegion(*curves, 9.99999, 3, 10.00002, 4, 0.0);
    AddRegion(*curves, 5, 9.99995, 20, 5, 0.1);
    return curves;
}

// The same part with a line several metres long beside it.
std::unique_ptr<CTLXCurves> WingCurves()
{
    std::unique_ptr<CTLXCurves> curves = PartCurves();
    curves->AddNew()->SetLine(every_kind::P(0, -100), every_kind::P(6000, -100), CTLXCurve::kLine);
    return curves;
}

// Every live curve but lines and regions offset by the distance.
Bytes Offsets(CTLXCurves& curves, double distance)
{
    CTLXCurves results;
    for (int i = 0; i < curves.GetCount(); ++i) {
        CTLXCurve& entity = *curves.GetItem(i);
        if (!entity.IsErased() && entity.GetKind() != CTLXCurve::kLine && entity.GetKind() != CTLXCurve::kRegion)
            entity.OffsetInto(results, distance, false);
    }
    return StreamOf(results);
}

// The intersections of the first two regions with the last two.
Bytes Intersections(CTLXCurves& curves)
{
    CTLXCurves first(curves);
    CTLXCurves second(curves);
    int regions = 0;
    for (int i = 0; i < curves.GetCount(); ++i)
        if (curves.GetItem(i)->GetKind() == CTLXCurve::kRegion)
            (regions++ < 2 ? first : second).AddNew()->CopyFrom(*curves.GetItem(i));
    CTLXCurves results;
    results.IntersectionOfLists(first, second);
    return StreamOf(results);
}

using Command = std::function<Bytes(CTLXCurves&)>;

const std::vector<Command>& Commands()
{
    static const std::vector<Command> commands = {
        [](CTLXCurves& curves) { return Offsets(curves, 0.5); },
        Intersections,
        [](CTLXCurves& curves) { return Offsets(curves, -3.0); },
        Intersections,
    };
    return commands;
}

class DrawingCurveToleranceTest : public ResourceFileTest
{
protected:
    void SetUp() override
    {
        Save("part.kv1", PartCurves());
        Save("wing.kv1", WingCurves());
    }

    void Save(const std::string& name, std::unique_ptr<CTLXCurves> curves)
    {
        const GkToleranceScope startUp(kStartToleranceFactor, kStartUnitScale);
        CCadDrawing drawing;
        drawing.SetCurves("", std::move(curves));
        ASSERT_EQ(drawing.SaveToFile(PathOf(name).c_str(), false), 1);
    }

    static Bytes Run(CCadDrawing& drawing, const Command& command)
    {
        return drawing.RunCommand([&] { return command(*drawing.GetCurves()); });
    }

    // What every command gives on the file's drawing when it is the only one open.
    std::vector<Bytes> Alone(const std::string& name)
    {
        const GkToleranceScope startUp(kStartToleranceFactor, kStartUnitScale);
        CCadDrawing drawing;
        EXPECT_EQ(drawing.LoadFromFile(PathOf(name).c_str()), 1);
        std::vector<Bytes> results;
        for (const Command& command : Commands())
            results.push_back(Run(drawing, command));
        return results;
    }
};

TEST_F(DrawingCurveToleranceTest, DrawingsOpenSideBySideGiveWhatEachGivesAlone)
{
    const std::vector<Bytes> part = Alone("part.kv1");
    const std::vector<Bytes> wing = Alone("wing.kv1");
    // The shapes are ones whose results hang on the drawing's values.
    for (size_t i = 0; i < Commands().size(); ++i)
        EXPECT_FALSE(part[i] == wing[i]) << "command " << i;

    for (const bool partFirst : {true, false}) {
        SCOPED_TRACE(partFirst ? "part opened first" : "wing opened first");
        const GkToleranceScope startUp(kStartToleranceFactor, kStartUnitScale);
        const double factor = gk_get_tolerance_factor();
        const double scale = gk_get_unit_scale();
        CCadDrawing partDrawing;
        CCadDrawing wingDrawing;
        for (CCadDrawing* drawing : partFirst ? std::vector{&partDrawing, &wingDrawing}
                                              : std::vector{&wingDrawing, &partDrawing})
            ASSERT_EQ(drawing->LoadFromFile(PathOf(drawing == &partDrawing ? "part.kv1" : "wing.kv1").c_str()), 1);
        for (size_t i = 0; i < Commands().size(); ++i) {
            EXPECT_TRUE(Run(partDrawing, Commands()[i]) == part[i]) << "part, command " << i;
            EXPECT_TRUE(Run(wingDrawing, Commands()[i]) == wing[i]) << "wing, command " << i;
        }
        EXPECT_EQ(gk_get_tolerance_factor(), factor);
        EXPECT_EQ(gk_get_unit_scale(), scale);
    }
}

} // namespace
