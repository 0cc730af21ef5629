// Copy and paste between drawings through the curves clipboard file.

#include "drawing/document/CadDrawing.h"
#include "drawing/document/CamDrawing.h"
#include "drawing/document/CurvesClipboardFile.h"

#include "drawing/entities/DrawingTestBuilder.h"
#include "support/ResourceTestBytes.h"

#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/TLXCurve.h"
#include "core/Globals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>

namespace {

class CurvesClipboardFileTest : public ResourceFileTest
{
protected:
    void SetUp() override
    {
        ResourceFileTest::SetUp();
        g_SharedFolder = FolderPath().c_str();
    }
    void TearDown() override { g_SharedFolder.Empty(); }

    static std::vector<uint8_t> StreamOf(const CTLXCurves& curves)
    {
        CMioMemFile file;
        EXPECT_EQ(curves.Save(file, StreamPurpose::DiskImage), 1);
        return file.Data();
    }

    static void SelectAll(CTLXCurves& curves)
    {
        for (int i = 0; i < curves.GetCount(); ++i)
            curves.GetItem(i)->SetSelected(true, 0);
    }

    // The one entity on the clipboard, copied from an inch drawing, is refused
    // as damage by a millimetre drawing, with one message, the set emptied and
    // the base point kept; another inch drawing pastes it into `pasted`.
    void ExpectPastedInInchesOnly(CTLXCurves& pasted, CPoint2D& base)
    {
        CCadDrawing millimetres;
        base = every_kind::P(1, 2);
        EXPECT_FALSE(millimetres.PasteFromClipboard(pasted, base));
        EXPECT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(StreamOf(pasted), StreamOf(CTLXCurves()));
        EXPECT_EQ(base.x, 1.0);
        EXPECT_EQ(base.y, 2.0);
        CCadDrawing otherInches;
        otherInches.GetCurves()->SetUnits("inch", "in", 25.4);
        ASSERT_TRUE(otherInches.PasteFromClipboard(pasted, base));
        ASSERT_EQ(pasted.GetCount(), 1);
    }
};

TEST_F(CurvesClipboardFileTest, FileLivesInTheSharedFolderAndBeginsWithItsPathLength)
{
    EXPECT_EQ(CCurvesClipboardFile::GetClipboardMapFileName(), CString(PathOf("CKVV3")));
    CCadDrawing drawing;
    drawing.GetCurves()->AddNew()->SetLine(every_kind::P(0, 0), every_kind::P(1, 1), CTLXCurve::kLine);
    SelectAll(*drawing.GetCurves());
    ASSERT_TRUE(drawing.CopyToClipboard(every_kind::P(3, 4)));
    const std::vector<uint8_t> bytes = ReadBytes("CKVV3");
    ByteBuilder length;
    length.I32(static_cast<int32_t>(PathOf("CKVV3").size()));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), length.bytes);
    ByteBuilder tail;
    tail.F64(3).F64(4).I32(0);   // base point, written by a CAD drawing
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 20, bytes.end()), tail.bytes);
    CString found;
    EXPECT_TRUE(CCurvesClipboardFile::FindClipboardMapFile(found));
    EXPECT_EQ(found, CString(PathOf("CKVV3")));
    EXPECT_EQ(std::filesystem::directory_iterator(folder)->path().filename(), "CKVV3");
}

TEST_F(CurvesClipboardFileTest, EveryKindArrivesEqual)
{
    CCadDrawing source;
    auto curves = std::make_unique<CTLXCurves>();
    every_kind::BuildEveryKindDrawing(*curves);
    source.SetCurves("", std::move(curves));
    SelectAll(*source.GetCurves());
    source.GetCurves()->FindById(every_kind::IdOfKind(5))->SetSelected(false, 0);
    ASSERT_TRUE(source.CopyToClipboard(every_kind::P(1, 2)));

    CCadDrawing target;
    target.GetCurves()->SetUnits("inch", "in", 25.4);
    CTLXCurves pasted;
    CPoint2D base;
    ASSERT_TRUE(target.PasteFromClipboard(pasted, base));
    EXPECT_DOUBLE_EQ(base.x, 1);
    EXPECT_DOUBLE_EQ(base.y, 2);
    // Same units: nothing is scaled; print areas and unselected entities stay
    // behind; every other entity arrives as a stream copy of it would.
    CMioMemFile direct;
    ASSERT_EQ(source.GetCurves()->Save(direct, StreamPurpose::DiskImage, true), 1);
    direct.SeekToBegin();
    CTLXCurves expected;
    ASSERT_TRUE(expected.Load(direct, StreamPurpose::DiskImage));
    std::vector<int> kinds;
    for (int i = 0; i < source.GetCurves()->GetCount(); ++i) {
        const CTLXCurve& c = *source.GetCurves()->GetItem(i);
        if (c.IsSelected() && c.GetKind() != CTLXCurve::kPrintArea)
            kinds.push_back(c.GetKind());
    }
    std::vector<int> pastedKinds;
    for (int i = 0; i < pasted.GetCount(); ++i)
        pastedKinds.push_back(pasted.GetItem(i)->GetKind());
    EXPECT_EQ(pastedKinds, kinds);
    ASSERT_EQ(pasted.GetCount(), expected.GetCount());
    for (int i = 0; i < pasted.GetCount(); ++i) {
        CMioMemFile a, b;
        pasted.GetItem(i)->Write(a, StreamPurpose::DiskImage);
        expected.GetItem(i)->Write(b, StreamPurpose::DiskImage);
        EXPECT_EQ(a.Data(), b.Data()) << "kind " << pasted.GetItem(i)->GetKind();
    }
}

// The copies scale about the origin and the base offset with them, so the
// base point stays on the same spot of the copies.
TEST_F(CurvesClipboardFileTest, PasteIntoOtherUnitsScalesAboutTheOriginAndScalesTheBase)
{
    CCadDrawing inches;
    inches.GetCurves()->SetUnits("inch", "in", 25.4);
    inches.GetCurves()->AddNew()->SetLine(every_kind::P(1, 1), every_kind::P(2, 1), CTLXCurve::kLine);
    SelectAll(*inches.GetCurves());
    ASSERT_TRUE(inches.CopyToClipboard(every_kind::P(0.5, 0.25)));
    CCadDrawing millimetres;
    CTLXCurves pasted;
    CPoint2D base;
    ASSERT_TRUE(millimetres.PasteFromClipboard(pasted, base));
    double x = 0, y = 0;
    pasted.GetItem(0)->GetEndPoint(0, x, y);
    EXPECT_NEAR(x, 25.4, 1e-9);
    EXPECT_NEAR(y, 25.4, 1e-9);
    pasted.GetItem(0)->GetEndPoint(1, x, y);
    EXPECT_NEAR(x, 50.8, 1e-9);
    EXPECT_NEAR(y, 25.4, 1e-9);
    EXPECT_NEAR(base.x, 0.5 * 25.4, 1e-9);
    EXPECT_NEAR(base.y, 0.25 * 25.4, 1e-9);
    EXPECT_DOUBLE_EQ(pasted.GetUnitFactor(), 1.0);
}

TEST_F(CurvesClipboardFileTest, CamDataIsStrippedInCadAndItsResultsInCam)
{
    CCamDrawing cam;
    CTLXCurve& outline = *cam.GetCurves()->AddNew();
    outline.SetChamferedRectangle(every_kind::P(0, 0), 50, 20, 0, 0);
    CCurveCamData& data = *outline.GetCamData(true);
    data.m_savedColor = 4;
    data.m_paths->AddNew()->SetChamferedRectangle(every_kind::P(-1, -1), 52, 22, 0, 0);
    data.m_bridges.AddBridge(every_kind::P(25, 0), 3, 1, -1);
    outline.SetColor(1);
    SelectAll(*cam.GetCurves());
    ASSERT_TRUE(cam.CopyToClipboard(every_kind::P(0, 0)));

    CCadDrawing cad;
    CTLXCurves intoCad;
    CPoint2D base;
    ASSERT_TRUE(cad.PasteFromClipboard(intoCad, base));
    ASSERT_EQ(intoCad.GetCount(), 1);
    EXPECT_EQ(intoCad.GetItem(0)->GetCamData(false), nullptr);
    EXPECT_EQ(intoCad.GetItem(0)->GetColor(), 4);   // the colour it had before it became a CAM part

    CCamDrawing otherCam;
    CTLXCurves intoCam;
    ASSERT_TRUE(otherCam.PasteFromClipboard(intoCam, base));
    const CCurveCamData* kept = intoCam.GetItem(0)->GetCamData(false);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->m_paths->GetCount(), 0);
    EXPECT_EQ(kept->m_bridges.GetCount(), 1);
}

TEST_F(CurvesClipboardFileTest, FileAtAnotherPathOrDamagedIsRefused)
{
    CCadDrawing drawing;
    drawing.GetCurves()->SetUnits("inch", "in", 25.4);
    drawing.GetCurves()->AddNew()->SetLine(every_kind::P(0, 0), every_kind::P(1, 1), CTLXCurve::kLine);
    SelectAll(*drawing.GetCurves());
    ASSERT_TRUE(drawing.CopyToClipboard(every_kind::P(5, 6)));
    const std::vector<uint8_t> bytes = ReadBytes("CKVV3");
    // A copy at a path of another length is no clipboard file; one of the same length is.
    WriteBytes("other-CKVV3", bytes);
    EXPECT_FALSE(CCurvesClipboardFile::CheckClipboardMapFile(PathOf("other-CKVV3").c_str()));
    WriteBytes("XKVV3", bytes);
    EXPECT_TRUE(CCurvesClipboardFile::CheckClipboardMapFile(PathOf("XKVV3").c_str()));
    WriteBytes("short", std::vector<uint8_t>{1, 2});
    EXPECT_FALSE(CCurvesClipboardFile::CheckClipboardMapFile(PathOf("short").c_str()));

    // Cut inside the base point: nothing of the file stays, neither its units nor half a point.
    CTLXCurves pasted;
    pasted.AddNew();
    CPoint2D base = every_kind::P(1, 2);
    WriteBytes("CKVV3", std::vector<uint8_t>(bytes.begin(), bytes.end() - 6));
    EXPECT_FALSE(drawing.PasteFromClipboard(pasted, base));
    EXPECT_EQ(pasted.GetCount(), 0);
    EXPECT_EQ(StreamOf(pasted), StreamOf(CTLXCurves()));
    EXPECT_EQ(base.x, 1.0);
    EXPECT_EQ(base.y, 2.0);
    EXPECT_EQ(reporter.messages.size(), 1u);

    std::filesystem::remove(PathOf("CKVV3"));
    CString found = "stale";
    EXPECT_FALSE(CCurvesClipboardFile::FindClipboardMapFile(found));
    EXPECT_TRUE(found.IsEmpty());
    EXPECT_FALSE(drawing.PasteFromClipboard(pasted, base));
}

// A copy whose entities or base point, scaled into the target's units, hold
// values that cannot be stored is refused as damage: neither the paste nor
// a copy of it could be written. A base point that is no number at all is
// not written, leaving the clipboard as it was.
TEST_F(CurvesClipboardFileTest, ValuesBeyondTheDoublesAreNeitherPastedNorCopied)
{
    struct Case {
        const char* what;
        double lineEndY;
        double baseY;
    };
    for (const Case& c : {Case{"base point", 1.0, 1e308}, Case{"line end", 1e308, 0.0}}) {
        SCOPED_TRACE(c.what);
        reporter.messages.clear();
        CCadDrawing inches;
        inches.GetCurves()->SetUnits("inch", "in", 25.4);
        inches.GetCurves()->AddNew()->SetLine(every_kind::P(0, 0), every_kind::P(1, c.lineEndY), CTLXCurve::kLine);
        SelectAll(*inches.GetCurves());
        ASSERT_TRUE(inches.CopyToClipboard(every_kind::P(0, c.baseY)));

        CTLXCurves pasted;
        CPoint2D base;
        ExpectPastedInInchesOnly(pasted, base);
        EXPECT_EQ(base.y, c.baseY);
    }

    CCadDrawing drawing;
    drawing.GetCurves()->AddNew()->SetLine(every_kind::P(0, 0), every_kind::P(1, 1), CTLXCurve::kLine);
    SelectAll(*drawing.GetCurves());
    ASSERT_TRUE(drawing.CopyToClipboard(every_kind::P(0, 0)));
    const std::vector<uint8_t> copied = ReadBytes("CKVV3");
    for (const double bad : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        EXPECT_FALSE(drawing.CopyToClipboard(every_kind::P(bad, 0))) << bad;
        EXPECT_FALSE(drawing.CopyToClipboard(every_kind::P(0, bad))) << bad;
        EXPECT_EQ(ReadBytes("CKVV3"), copied) << bad;
    }
}

// An ellipse whose axes, scaled into the target's units, leave a record that
// writes but that no paste reads back is refused as damage, as the copy of
// the pasted set would be; the file still pastes into a drawing of its units.
TEST_F(CurvesClipboardFileTest, AnEllipseScaledBeyondWhatReadsBackIsNotPasted)
{
    CCadDrawing inches;
    inches.GetCurves()->SetUnits("inch", "in", 25.4);
    inches.GetCurves()->AddNew()->SetEllipse(0, 0, 1e164, 1e180, 0);
    SelectAll(*inches.GetCurves());
    ASSERT_TRUE(inches.CopyToClipboard(every_kind::P(0, 0)));

    CTLXCurves pasted;
    CPoint2D base;
    ExpectPastedInInchesOnly(pasted, base);
    ASSERT_EQ(pasted.GetCount(), 1);
    EXPECT_EQ(pasted.GetItem(0)->GetKind(), CTLXCurve::kEllipse);
}

// A link in the file's place is refused, even to a valid copy; one to a pipe
// would otherwise hold the paste for good.
TEST_F(CurvesClipboardFileTest, ALinkInPlaceOfTheFileIsRefused)
{
    CCadDrawing drawing;
    drawing.GetCurves()->AddNew()->SetLine(every_kind::P(0, 0), every_kind::P(1, 1), CTLXCurve::kLine);
    SelectAll(*drawing.GetCurves());
    ASSERT_TRUE(drawing.CopyToClipboard(every_kind::P(0, 0)));
    std::filesystem::rename(PathOf("CKVV3"), PathOf("XKVV3"));
    ASSERT_TRUE(CCurvesClipboardFile::CheckClipboardMapFile(PathOf("XKVV3").c_str()));
    ASSERT_EQ(mkfifo(PathOf("pipe").c_str(), 0600), 0);
    for (const char* target : {"XKVV3", "pipe"}) {
        std::filesystem::remove(PathOf("CKVV3"));
        std::filesystem::create_symlink(PathOf(target), PathOf("CKVV3"));
        CString found;
        EXPECT_FALSE(CCurvesClipboardFile::FindClipboardMapFile(found)) << target;
        CTLXCurves pasted;
        CPoint2D base;
        EXPECT_FALSE(drawing.PasteFromClipboard(pasted, base)) << target;
        EXPECT_EQ(pasted.GetCount(), 0);
    }
    // A copy written afterwards replaces the link, not what it leads to.
    ASSERT_TRUE(drawing.CopyToClipboard(every_kind::P(0, 0)));
    EXPECT_FALSE(std::filesystem::is_symlink(PathOf("CKVV3")));
    EXPECT_TRUE(std::filesystem::is_fifo(PathOf("pipe")));
}

TEST_F(CurvesClipboardFileTest, WithoutASharedFolderTheSettingsFolderHoldsIt)
{
    g_SharedFolder.Empty();
    const CString saved = g_SettingsFolder;
    g_SettingsFolder = (FolderPath() + "settings/").c_str();
    EXPECT_EQ(CCurvesClipboardFile::GetClipboardMapFileName(), CString(PathOf("settings/CKVV3")));
    CCadDrawing drawing;
    EXPECT_TRUE(drawing.CopyToClipboard(every_kind::P(0, 0)));
    EXPECT_TRUE(std::filesystem::exists(PathOf("settings/CKVV3")));
    g_SettingsFolder = saved;
}

} // namespace
