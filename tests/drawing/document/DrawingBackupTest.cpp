// Crash-recovery backups: when they are written, where, and that they never
// harm the previous backup or lose an edit.

#include "drawing/document/CadDrawing.h"
#include "drawing/document/CamDrawing.h"

#include "drawing/entities/DrawingTestBuilder.h"
#include "support/ResourceTestBytes.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "geomlib/gk_curve.h"
#include "core/Globals.h"
#include "core/ProgramOptions.h"

#include <gtest/gtest.h>

namespace {

// Drives the backup through its whole life: when it is due, what it writes, and what happens to
// edits, failures and closing meanwhile. StartBackupIfDue hands the work to a background worker
// and Wait joins it, while WriteBackup gives its result at once. A count of modifications since
// the last backup decides whether there is anything to write. Tests never sleep through the
// interval; they pass in a time reckoned from the last attempt.
class DrawingBackupTest : public ResourceFileTest
{
protected:
    void SetUp() override
    {
        ResourceFileTest::SetUp();
        // The options are global, so each test begins from the defaults. CAD backups are off there
        // and have to be switched on.
        g_DrawingOptions = CDrawingOptions();
        g_DrawingOptions.m_CAD_BACKUP = 1;
    }
    void TearDown() override
    {
        g_DrawingOptions = CDrawingOptions();
        g_DocumentsFolder.Empty();
    }

    static void AddLine(CDrawingObject& drawing)
    {
        drawing.GetCurves()->AddNew()->SetLine(every_kind::P(0, 0), every_kind::P(4, 3), CTLXCurve::kLine);
        // One call of AddLine counts as exactly one modification, which the tests on the counts
        // rely on.
        drawing.SetModified();
    }

    // A zig-zag of 40 vertices in place of the entity's geometry.
    static void AddPolylineGeometry(CTLXCurve& entity, int seed)
    {
        // The seed shifts the pattern of heights: seed 0 begins 0, 1, 2, 0 and seed 1 begins 1, 2,
        // 0, 1. Rebuilding with another seed can therefore really change the points.
        std::vector<GK_POINT> points(40);
        for (int i = 0; i < 40; ++i)
            points[i] = {double(i), double((i + seed) % 3)};
        entity.SetGeometry(gk_pline_new_from(points.data(), 40), false, CTLXCurve::kPolyline);
    }
    static void AddPolyline(CTLXCurves& curves, int seed) { AddPolylineGeometry(*curves.AddNew(), seed); }

    // Lists subfolders too and sorts the names, since directory order is not fixed. Comparing the
    // whole list also catches a temporary file left behind.
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                names.push_back(entry.path().lexically_relative(folder).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static time_t Later(CDrawingObject& drawing, int seconds)
    {
        return drawing.GetBackup().GetLastTime() + seconds;
    }
};

TEST_F(DrawingBackupTest, ModifiedDrawingGetsABackupEqualToAPlainSave)
{
    CCadDrawing drawing;
    drawing.SetFileName(PathOf("wing.kv1"));
    AddLine(drawing);
    // The interval must be exceeded, not just reached: 121 seconds will do, 120 will not.
    ASSERT_TRUE(drawing.StartBackupIfDue(Later(drawing, 121)));
    // The file and the count may be looked at only after the worker has ended.
    drawing.GetBackup().Wait();
    EXPECT_EQ(drawing.GetModificationsSinceBackup(), 0);
    // A backup is no save, so the drawing still counts as unsaved.
    EXPECT_EQ(drawing.GetModificationsSinceSave(), 1);
    ASSERT_EQ(drawing.SaveToFile(PathOf("plain.kv1").c_str(), false), 1);
    EXPECT_EQ(ReadBytes("wing.bck1"), ReadBytes("plain.kv1"));
    EXPECT_EQ(Files(), (std::vector<std::string>{"plain.kv1", "wing.bck1"}));
    EXPECT_TRUE(reporter.messages.empty());

    // A backup copied to a drawing name opens like the drawing.
    std::filesystem::copy_file(PathOf("wing.bck1"), PathOf("recovered.kv1"));
    CCadDrawing recovered;
    EXPECT_EQ(recovered.LoadFromFile(PathOf("recovered.kv1").c_str()), 1);
    EXPECT_EQ(recovered.GetCurves()->GetCount(), 1);
}

TEST_F(DrawingBackupTest, WhenABackupIsDue)
{
    struct Case
    {
        const char* name;
        int cadBackup;
        int modifications;
        int seconds;
        bool written;
    } cases[] = {
        {"modified, interval passed", 1, 1, 121, true},
        {"interval not passed", 1, 1, 120, false},
        {"unchanged drawing", 1, 0, 500, false},
        {"backups off", 0, 3, 500, false},
    };
    for (const Case& c : cases) {
        g_DrawingOptions.m_CAD_BACKUP = c.cadBackup;
        CCadDrawing drawing;
        drawing.SetFileName(PathOf("due.kv1"));
        for (int i = 0; i < c.modifications; ++i)
            AddLine(drawing);
        const time_t now = Later(drawing, c.seconds);
        drawing.StartBackupIfDue(now);
        drawing.GetBackup().Wait();
        EXPECT_EQ(std::filesystem::exists(PathOf("due.bck1")), c.written) << c.name;
        // All cases share one file name; a backup left by the first would make the later ones look
        // written.
        std::filesystem::remove(PathOf("due.bck1"));
    }
}

TEST_F(DrawingBackupTest, CamBackupsAreOnByDefault)
{
    // Undoes the switch made in SetUp, as the defaults themselves are tested here.
    g_DrawingOptions = CDrawingOptions();
    CCamDrawing cam;
    cam.SetFileName(PathOf("sheet.kv2"));
    AddLine(cam);
    ASSERT_TRUE(cam.StartBackupIfDue(Later(cam, 121)));
    cam.GetBackup().Wait();
    EXPECT_TRUE(std::filesystem::exists(PathOf("sheet.bck2")));

    CCadDrawing cad;
    cad.SetFileName(PathOf("part.kv1"));
    AddLine(cad);
    // The time is far past the interval and the drawing is modified, so only the option can hold
    // this backup back.
    EXPECT_FALSE(cad.StartBackupIfDue(Later(cad, 10000)));
}

TEST_F(DrawingBackupTest, SkippedAttemptStillWaitsOneInterval)
{
    CCadDrawing drawing;
    drawing.SetFileName(PathOf("quiet.kv1"));
    // The drawing is unchanged, so nothing is written at 200 seconds, yet the attempt becomes the
    // new last time. An edit right after it has to wait until now + 121, although the interval
    // since the first time is long over.
    const time_t now = Later(drawing, 200);
    EXPECT_FALSE(drawing.StartBackupIfDue(now));
    EXPECT_EQ(drawing.GetBackup().GetLastTime(), now);
    AddLine(drawing);
    EXPECT_FALSE(drawing.StartBackupIfDue(now + 120));
    EXPECT_TRUE(drawing.StartBackupIfDue(now + 121));
}

TEST_F(DrawingBackupTest, BackupNameReplacesOnlyTheExtension)
{
    struct Case
    {
        const char* file;
        const char* backup;
    } cases[] = {
        {"/work/drawing.kv1", "/work/drawing.bck1"},
        {"/work/v1.2/wing", "/work/v1.2/wing.bck1"},
        {"/work/v1.2/wing.tip.kv1", "/work/v1.2/wing.tip.bck1"},
        {"relative.kv1", "relative.bck1"},
    };
    // A dot in a folder name is not an extension: "/work/v1.2/wing" gets ".bck1" added at its end
    // and is not cut at "v1".
    for (const Case& c : cases)
        EXPECT_EQ(CDrawingBackup::MakeBackupPath(c.file, ".bck1"), CString(c.backup)) << c.file;
}

TEST_F(DrawingBackupTest, UntitledDrawingIsBackedUpInTheDocumentsFolder)
{
    g_DocumentsFolder = FolderPath().c_str();
    CCadDrawing cad;
    CCamDrawing cam;
    EXPECT_EQ(cad.GetBackupPath(), CString(PathOf("unnamed.bck1")));
    EXPECT_EQ(cam.GetBackupPath(), CString(PathOf("unnamed.bck2")));
    AddLine(cad);
    EXPECT_TRUE(cad.WriteBackup());
    EXPECT_TRUE(std::filesystem::exists(PathOf("unnamed.bck1")));
    g_DocumentsFolder.Empty();
    // With neither a file name nor a documents folder there is no place for a backup, and the path
    // is empty.
    EXPECT_TRUE(cad.GetBackupPath().IsEmpty());
}

TEST_F(DrawingBackupTest, NewBackupReplacesTheOldOneWhole)
{
    // The old file is far longer than the new backup, so writing over it without cutting it off
    // would leave a tail of x.
    WriteBytes("wing.bck1", std::vector<uint8_t>(50000, 'x'));
    CCadDrawing drawing;
    drawing.SetFileName(PathOf("wing.kv1"));
    AddLine(drawing);
    ASSERT_TRUE(drawing.WriteBackup());
    ASSERT_EQ(drawing.SaveToFile(PathOf("wing.kv1").c_str(), false), 1);
    EXPECT_EQ(ReadBytes("wing.bck1"), ReadBytes("wing.kv1"));
    EXPECT_EQ(Files(), (std::vector<std::string>{"wing.bck1", "wing.kv1"}));
}

TEST_F(DrawingBackupTest, EditsMadeDuringABackupAreBackedUpNextTime)
{
    CCadDrawing drawing;
    drawing.SetFileName(PathOf("busy.kv1"));
    auto curves = std::make_unique<CTLXCurves>();
    every_kind::BuildEveryKindDrawing(*curves);
    drawing.SetCurves("", std::move(curves));
    AddLine(drawing);
    ASSERT_TRUE(drawing.StartBackupIfDue(Later(drawing, 121)));
    // This edit comes after the start, so the finished backup may take only the earlier ones off
    // the count; clearing it to zero would lose this line from the next backup.
    AddLine(drawing);
    drawing.GetBackup().Wait();
    EXPECT_EQ(drawing.GetModificationsSinceBackup(), 1);
    EXPECT_TRUE(drawing.WriteBackup());
    EXPECT_EQ(drawing.GetModificationsSinceBackup(), 0);
    // Nothing has changed since the last backup, so none is written and the result is false.
    EXPECT_FALSE(drawing.WriteBackup());
}

TEST_F(DrawingBackupTest, BackupHoldsTheDrawingAsItWasWhenStarted)
{
    CCadDrawing drawing;
    drawing.SetFileName(PathOf("edited.kv1"));
    AddLine(drawing);
    // The reference is saved before the backup starts. A plain save does not make the backup
    // needless: it is still due below.
    ASSERT_EQ(drawing.SaveToFile(PathOf("started.kv1").c_str(), false), 1);
    {
        // The user goes on editing before the worker gets to the drawing.
        auto held = drawing.GetCurves()->LockEntities();
        ASSERT_TRUE(drawing.StartBackupIfDue(Later(drawing, 121)));
        // Moving the old line and adding a new one test both the entities and the list; neither
        // change may reach the file.
        drawing.GetCurves()->GetItem(0)->MoveBy(5, 5);
        AddLine(drawing);
    }
    drawing.GetBackup().Wait();
    EXPECT_EQ(ReadBytes("edited.bck1"), ReadBytes("started.kv1"));
}

TEST_F(DrawingBackupTest, EditsWhileABackupRunsNeverMeetItsCopy)
{
    // Polylines rebuilt in place while the backup is written: under the
    // sanitizers a worker reading the drawing itself shows at once.
    CCadDrawing drawing;
    drawing.SetFileName(PathOf("racing.kv1"));
    auto curves = std::make_unique<CTLXCurves>();
    every_kind::BuildEveryKindDrawing(*curves);
    for (int i = 0; i < 2000; ++i)
        AddPolyline(*curves, i);
    drawing.SetCurves("", std::move(curves));
    drawing.SetModified();
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(drawing.StartBackupIfDue(Later(drawing, 121)));
        // Every seventh entity gets new geometry for as long as the worker runs. How often this
        // loop turns depends on timing, and it may not turn at all.
        while (drawing.GetBackup().IsRunning())
            for (int i = 0; i < drawing.GetCurves()->GetCount(); i += 7)
                AddPolylineGeometry(*drawing.GetCurves()->GetItem(i), round + i);
        drawing.GetBackup().Wait();
        // The finished backup used up the modifications, so without this the next round would have
        // nothing due and its assertion would fail.
        drawing.SetModified();
    }
    ASSERT_EQ(drawing.SaveToFile(PathOf("saved.kv1").c_str(), false), 1);
    std::filesystem::copy_file(PathOf("racing.bck1"), PathOf("recovered.kv1"));
    CCadDrawing recovered;
    CCadDrawing saved;
    ASSERT_EQ(recovered.LoadFromFile(PathOf("recovered.kv1").c_str()), 1);
    ASSERT_EQ(saved.LoadFromFile(PathOf("saved.kv1").c_str()), 1);
    // Only the number of entities is compared, since geometry may have been rebuilt after the last
    // backup started.
    EXPECT_EQ(recovered.GetCurves()->GetCount(), saved.GetCurves()->GetCount());
}

TEST_F(DrawingBackupTest, FailedBackupShowsNothingAndKeepsTheCount)
{
    CCadDrawing drawing;
    // The folder "missing" does not exist, so the backup file cannot be created.
    drawing.SetFileName(PathOf("missing/wing.kv1"));
    AddLine(drawing);
    EXPECT_FALSE(drawing.WriteBackup());
    // The edit still counts as not backed up, so a later attempt will try again.
    EXPECT_EQ(drawing.GetModificationsSinceBackup(), 1);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(DrawingBackupTest, DrawingClosedWhileItsBackupRunsWaitsForIt)
{
    // Repeated because the worker may be at a different point each time the drawing goes.
    for (int i = 0; i < 20; ++i) {
        auto drawing = std::make_unique<CCadDrawing>();
        drawing->SetFileName(PathOf("closing.kv1"));
        auto curves = std::make_unique<CTLXCurves>();
        every_kind::BuildEveryKindDrawing(*curves);
        drawing->SetCurves("", std::move(curves));
        AddLine(*drawing);
        ASSERT_TRUE(drawing->StartBackupIfDue(Later(*drawing, 121)));
        // Destroys the drawing without calling Wait, so the destructor itself has to see the
        // worker finished.
        drawing.reset();
    }
    EXPECT_EQ(Files(), std::vector<std::string>{"closing.bck1"});
}

} // namespace
