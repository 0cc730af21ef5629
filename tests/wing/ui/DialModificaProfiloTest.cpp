/*
 * Drives the airfoil reshaping dialog through its real controls and checks the texts, the reshaped
 * airfoil and the drawn picture. Run opens the dialog for an airfoil and a chord, calls the given
 * function while it is open and returns the button that closed it. Inside, a test types values and
 * clicks. It then reads the edits back, measures dialog.Modified(), or looks for the red outline
 * of the new shape and the blue one of the old. What the caller's airfoil holds is checked after
 * Run returns, since only OK may change it.
 */
#include "ModifyDialogFixture.h"

#include "wing/model/RibSection.h"

#include <QFileDialog>

#include <cmath>
#include <fstream>

namespace {

using namespace DialModificaProfiloIds;

// The edits are compared as text, so expected values need the same three decimals that the dialog
// writes.
CString Format3(double value) { return CString::Formatted("%.3f", value); }

// The values are fractions of the chord in the order MeasureGeometry fills them. The tests use
// index 0 as thickness, 2 as camber, 3 as camber position and 5 as trailing edge, so 0.12 in the
// first is a thickness of 12%.
struct Measures {
    double v[CDialModificaProfilo::kValueCount] = {};
};

// The airfoil is taken by value, so measuring works on a copy and also accepts the constant one
// that Modified() gives.
Measures Measure(CProfilo airfoil)
{
    Measures m;
    airfoil.MeasureGeometry(m.v[0], m.v[1], m.v[2], m.v[3], m.v[4], m.v[5]);
    return m;
}

TEST_F(ModifyDialogTest, ValuesShowInMillimetresOfTheChordOrInPercent)
{
    CProfilo airfoil = RealAirfoil("naca2412.dat", "NACA 2412");
    const Measures m = Measure(airfoil);
    ASSERT_NEAR(m.v[0], 0.12, 0.001);
    Run(airfoil, 200.0, [&](QWidget& window, CDialModificaProfilo&) {
        EXPECT_EQ(TextOf(window, kChord), "200.00 mm");
        // A thickness of 0.12 on the 200 mm chord is shown as about 24 mm, and as about 12 after
        // the switch to percent.
        EXPECT_EQ(TextOf(window, kOriginalThickness), Format3(m.v[0] * 200.0).str());
        EXPECT_EQ(TextOf(window, kNewThickness), Format3(m.v[0] * 200.0).str());
        EXPECT_EQ(TextOf(window, kOriginalCamberPosition), Format3(m.v[3] * 200.0).str());
        EXPECT_EQ(TextOf(window, 1299), "mm");
        Click(window, kPercentage);
        EXPECT_EQ(TextOf(window, kOriginalThickness), Format3(m.v[0] * 100.0).str());
        EXPECT_EQ(TextOf(window, kOriginalTrailingEdge), Format3(m.v[5] * 100.0).str());
        // Values left alone keep their precision across the switch.
        for (const auto& [now, was] : {std::pair{kNewThicknessPosition, kOriginalThicknessPosition},
                                       {kNewCamber, kOriginalCamber}, {kNewNoseRadius, kOriginalNoseRadius},
                                       {kNewTrailingEdge, kOriginalTrailingEdge}})
            EXPECT_EQ(TextOf(window, now), TextOf(window, was)) << now;
        EXPECT_EQ(TextOf(window, 1310), "%");
        // What was typed in one scale is kept in the other.
        Type(window, kNewThickness, "13.5");
        // This second click leads back to millimetres: 13.5% of 200 mm is 27.
        Click(window, kPercentage);
        EXPECT_EQ(TextOf(window, kNewThickness), "27.000");
    });
}

// An edit may hold any typed text until Preview is clicked, which writes the value in force back
// into it. The limits here are in percent of the chord; text without a number ends at the lower
// one, as 0 does.
TEST_F(ModifyDialogTest, TypedValuesAreClampedAtTheNextPreview)
{
    struct Case {
        UINT edit;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {kNewThickness, "90", "75.000"},      {kNewThickness, "0", "0.500"},
        {kNewThickness, "abc", "0.500"},      {kNewThicknessPosition, "99", "95.000"},
        {kNewCamber, "60", "50.000"},         {kNewNoseRadius, "0", "0.100"},
        {kNewTrailingEdge, "99999999", "25.000"},
    };
    CProfilo airfoil = RealAirfoil("naca2412.dat", "NACA 2412");
    Run(airfoil, 200.0, [&](QWidget& window, CDialModificaProfilo&) {
        Click(window, kPercentage);
        for (const Case& c : cases) {
            Type(window, c.edit, c.typed);
            Click(window, kPreview);
            EXPECT_EQ(TextOf(window, c.edit), c.shown) << c.typed;
        }
    });
}

// Not a number takes the least value, a huge one the greatest, in every
// edit and in both scales; the reshaped airfoil stays finite and is drawn.
// The edits take only digits and the point: "-1e308" arrives as "1308".
TEST_F(ModifyDialogTest, BadNumbersInEveryEditAreClampedAndTheShapeStaysFinite)
{
    // The limits are in percent of the chord and are multiplied by the scale below when the dialog
    // shows millimetres.
    struct Row {
        UINT edit;
        double least;
        double most;
    };
    const Row rows[] = {
        {kNewThickness, 0.5, 75.0},      {kNewThicknessPosition, 5.0, 95.0}, {kNewCamber, 0.0, 50.0},
        {kNewCamberPosition, 5.0, 95.0}, {kNewNoseRadius, 0.1, 25.0},        {kNewTrailingEdge, 0.0, 25.0},
    };
    const struct {
        const char* typed;
        bool greatest;
    } inputs[] = {{"abc", false}, {"nan", false}, {"NaN", false}, {"1e308", true}, {"-1e308", true}};
    CProfilo airfoil = RealAirfoil("naca2412.dat", "NACA 2412");
    Run(airfoil, 200.0, [&](QWidget& window, CDialModificaProfilo& dialog) {
        // The dialog opens in millimetres, where 1% of the 200 mm chord is 2 mm, and the second
        // pass switches to percent. The greatest thickness is thus expected as "150.000" first and
        // as "75.000" later.
        for (const double percentOfChord : {2.0, 1.0}) {
            if (percentOfChord == 1.0)
                Click(window, kPercentage);
            for (const Row& row : rows) {
                for (const auto& input : inputs) {
                    Type(window, row.edit, input.typed);
                    Click(window, kPreview);
                    const double expected = (input.greatest ? row.most : row.least) * percentOfChord;
                    EXPECT_EQ(TextOf(window, row.edit), Format3(expected).str())
                        << row.edit << " '" << input.typed << "' scale " << percentOfChord;
                    // All six measures are checked after each preview, since an extreme value in
                    // one edit could spoil another property of the shape.
                    const Measures m = Measure(dialog.Modified());
                    for (const double v : m.v)
                        EXPECT_TRUE(std::isfinite(v)) << row.edit << " '" << input.typed << "'";
                }
                // Back to a plain value before the next edit.
                Click(window, kReset);
            }
        }
        const QImage picture = ViewerPicture(window);
        // The count only proves that an outline is still drawn after all the extreme inputs; its
        // form is not examined.
        int red = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                red += IsRed(picture.pixel(x, y)) ? 1 : 0;
        EXPECT_GT(red, 50);
    });
}

// A symmetric airfoil has no camber to scale, so both camber edits are locked. Its camber line has
// no highest point either, and the position shown is that of the greatest thickness.
TEST_F(ModifyDialogTest, ASymmetricAirfoilHasItsCamberEditsDisabled)
{
    CProfilo airfoil = RealAirfoil("naca0012.dat", "NACA 0012");
    Run(airfoil, 200.0, [&](QWidget& window, CDialModificaProfilo&) {
        Click(window, kPercentage);
        EXPECT_FALSE(Control(window, kNewCamber).isEnabled());
        EXPECT_FALSE(Control(window, kNewCamberPosition).isEnabled());
        EXPECT_TRUE(Control(window, kNewThickness).isEnabled());
        EXPECT_EQ(TextOf(window, kNewCamber), "0.000");
        EXPECT_EQ(TextOf(window, kOriginalCamberPosition), TextOf(window, kOriginalThicknessPosition));
        EXPECT_EQ(TextOf(window, kNewCamberPosition), TextOf(window, kNewThicknessPosition));
    });
}

// Each arrow click changes the edit and the shape at once, without Preview. The last argument of
// Arrow picks the direction, 0 for up and 1 for down. The thickness steps by 1, or by 10 with
// Shift, and the camber by 0.2.
TEST_F(ModifyDialogTest, SpinArrowsStepAndShiftTakesTheLargeStep)
{
    CProfilo airfoil = RealAirfoil("naca2412.dat", "NACA 2412");
    Run(airfoil, 200.0, [&](QWidget& window, CDialModificaProfilo& dialog) {
        Click(window, kPercentage);
        Type(window, kNewThickness, "12");
        QTest::mouseClick(&Arrow(window, 1683, 0), Qt::LeftButton);
        EXPECT_EQ(TextOf(window, kNewThickness), "13.000");
        EXPECT_NEAR(Measure(dialog.Modified()).v[0], 0.13, 0.002);
        QWindow* handle = window.windowHandle();
        // Shift is pressed on the window itself as well as passed with the click, so the
        // application sees the key held down. It is released again so that the later clicks take
        // the small step.
        QTest::keyPress(handle, Qt::Key_Shift, Qt::ShiftModifier);
        QTest::mouseClick(&Arrow(window, 1683, 0), Qt::LeftButton, Qt::ShiftModifier);
        QTest::keyRelease(handle, Qt::Key_Shift, Qt::NoModifier);
        EXPECT_EQ(TextOf(window, kNewThickness), "23.000");
        Type(window, kNewCamber, "2");
        QTest::mouseClick(&Arrow(window, 1684, 1), Qt::LeftButton);
        EXPECT_EQ(TextOf(window, kNewCamber), "1.800");
        // The trailing edge cannot go below 0: nothing moves.
        Type(window, kNewTrailingEdge, "0");
        QTest::mouseClick(&Arrow(window, 1655, 1), Qt::LeftButton);
        // The text is still the typed "0" and not "0.000", which shows that the refused step did
        // not even rewrite the edit.
        EXPECT_EQ(TextOf(window, kNewTrailingEdge), "0");
        // The 1.8% camber set by the earlier arrow click is still in the shape.
        EXPECT_NEAR(Measure(dialog.Modified()).v[2], 0.018, 0.001);
    });
}

TEST_F(ModifyDialogTest, EscapeLeavesTheDialogOpenAndCancelChangesNothing)
{
    CProfilo airfoil = RealAirfoil("naca2412.dat", "NACA 2412");
    const int upper = airfoil.m_upper.GetSize();
    const int result = Run(airfoil, 200.0, [&](QWidget& window, CDialModificaProfilo&) {
        Type(window, kNewThickness, "30");
        // Escape goes to the edit and to the window, because either may be the one to receive it.
        // Events are then processed, so that a close that was merely queued would have happened
        // before the check.
        QTest::keyClick(&Control(window, kNewThickness), Qt::Key_Escape);
        QTest::keyClick(&window, Qt::Key_Escape);
        ProcessEvents();
        EXPECT_TRUE(window.isVisible());
        // The dialog has to be closed explicitly for Run to return. The typed 30 must be dropped
        // with it.
        ClickControl(window, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(airfoil.m_name, "NACA 2412");
    EXPECT_EQ(airfoil.m_upper.GetSize(), upper);
}

// The suffix is added once: a name already ending in it stays as it is. A name that is nothing but
// the suffix has no name before it and so gets another.
TEST_F(ModifyDialogTest, OkReturnsTheShownOutlineUnderTheNameWithMod)
{
    struct Case {
        const char* name;
        const char* after;
    };
    for (const Case& c : {Case{"NACA 2412", "NACA 2412-Mod"}, Case{"NACA 2412-Mod", "NACA 2412-Mod"},
                          Case{"-Mod", "-Mod-Mod"}}) {
        CProfilo airfoil = RealAirfoil("naca2412.dat", c.name);
        CProfilo shown;
        const int result = Run(airfoil, 200.0, [&](QWidget& window, CDialModificaProfilo& dialog) {
            Click(window, kPercentage);
            // Preview is not clicked here, so OK itself must take up the typed value.
            Type(window, kNewThickness, "14");
            ClickControl(window, IDOK);
            // The shown outline is copied inside the function, while the dialog still exists, for
            // the comparison after Run.
            shown = dialog.Modified();
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(airfoil.m_name, c.after);
        EXPECT_NEAR(Measure(airfoil).v[0], 0.14, 0.002) << c.name;
        // Its stored measures are the new shape's.
        EXPECT_NEAR(airfoil.m_maxThickness, 14.0, 0.2) << c.name;
        // The sections' repanelling, not the file's 35 points a side.
        CProfilo repanelled = shown;
        // The dialog's outline is repanelled here in the same way to get the expected point count.
        // The sum of both sides is compared, not each side alone.
        ASSERT_TRUE(CRibSection::RepanelAirfoil(repanelled));
        EXPECT_EQ(airfoil.m_upper.GetSize() + airfoil.m_lower.GetSize(),
                  repanelled.m_upper.GetSize() + repanelled.m_lower.GetSize());
        EXPECT_GT(airfoil.m_upper.GetSize(), 100);
    }
}

// Rows of the viewer column where red and blue are first met from the top
// and from the bottom; -1 when not met.
struct ColumnHits {
    // Rows count downwards, so a smaller top row means higher in the picture.
    int redTop = -1, blueTop = -1, redBottom = -1, blueBottom = -1;
};

ColumnHits Probe(const QImage& image, int x)
{
    ColumnHits hits;
    // The top rows are set only at the first hit, while the bottom rows are overwritten at each
    // hit and so end at the last one.
    for (int y = 0; y < image.height(); ++y) {
        const QRgb c = image.pixel(x, y);
        if (IsRed(c) && hits.redTop < 0)
            hits.redTop = y;
        if (IsBlue(c) && hits.blueTop < 0)
            hits.blueTop = y;
        if (IsRed(c))
            hits.redBottom = y;
        if (IsBlue(c))
            hits.blueBottom = y;
    }
    return hits;
}

int Count(const QImage& image, bool (*is)(QRgb))
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += is(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// Red is drawn over blue, so blue is hardly visible while the shapes agree. Going from 12% to
// 13.2% on a 200 mm chord moves each side outwards by about 1.2 mm, enough to part the two
// outlines.
TEST_F(ModifyDialogTest, ThickeningDrawsTheRedOutlineOutsideTheBlueOne)
{
    CProfilo airfoil = RealAirfoil("naca2412.dat", "NACA 2412");
    Run(airfoil, 200.0, [&](QWidget& window, CDialModificaProfilo& dialog) {
        Click(window, kPercentage);
        const QImage before = ViewerPicture(window);
        EXPECT_GT(Count(before, IsRed), 100);
        EXPECT_LT(Count(before, IsBlue), Count(before, IsRed) / 10);  // red drawn over blue
        Type(window, kNewThickness, "13.2");
        Click(window, kPreview);
        const QImage after = ViewerPicture(window);
        // The three columns lie at 40, 50 and 60% of the 200 mm chord, away from the ends where
        // the outlines meet.
        for (double x : {80.0, 100.0, 120.0}) {
            const ColumnHits hits = Probe(after, dialog.Viewer().WorldToClient(x, 0.0).x);
            ASSERT_GE(hits.blueTop, 0) << x;
            EXPECT_LT(hits.redTop, hits.blueTop) << x;
            EXPECT_GT(hits.redBottom, hits.blueBottom) << x;
        }
        // Reset draws the red outline onto the blue one again.
        Click(window, kReset);
        EXPECT_EQ(TextOf(window, kNewThickness), TextOf(window, kOriginalThickness));
        const QImage reset = ViewerPicture(window);
        for (double x : {80.0, 100.0, 120.0}) {
            const int column = dialog.Viewer().WorldToClient(x, 0.0).x;
            // After a reset red covers blue, so the rows of the blue outline are taken from the
            // earlier picture, where both could be seen. This needs the view to stay the same
            // between the two, and one pixel is allowed for rounding.
            const ColumnHits blue = Probe(after, column);
            const ColumnHits hits = Probe(reset, column);
            EXPECT_NEAR(hits.redTop, blue.blueTop, 1) << x;
            EXPECT_NEAR(hits.redBottom, blue.blueBottom, 1) << x;
        }
    });
}

// The camber here is 0, so any ratio of new to old camber would be a division by zero. Every point
// is therefore checked to be finite before the shape is measured and its picture probed.
TEST_F(ModifyDialogTest, AThickenedSymmetricAirfoilDrawsAFiniteOutline)
{
    CProfilo airfoil = RealAirfoil("naca0012.dat", "NACA 0012");
    Run(airfoil, 200.0, [&](QWidget& window, CDialModificaProfilo& dialog) {
        Click(window, kPercentage);
        Type(window, kNewThickness, "13.2");
        Click(window, kPreview);
        const CProfilo& modified = dialog.Modified();
        ASSERT_GT(modified.m_upper.GetSize(), 3);
        for (const CPointArray* side : {&modified.m_upper, &modified.m_lower})
            for (int i = 0; i < side->GetSize(); ++i)
                ASSERT_TRUE(std::isfinite(side->GetAt(i)->x) && std::isfinite(side->GetAt(i)->y));
        EXPECT_NEAR(Measure(modified).v[0], 0.132, 0.002);
        const QImage picture = ViewerPicture(window);
        // At 60 of 200 mm, 30% of the chord, a section of this family is thickest, so the gap
        // between the outlines is widest there.
        const ColumnHits hits = Probe(picture, dialog.Viewer().WorldToClient(60.0, 0.0).x);
        EXPECT_LT(hits.redTop, hits.blueTop);
        EXPECT_GT(hits.redBottom, hits.blueBottom);
    });
}

TEST_F(ModifyDialogTest, TheReshapedAirfoilIsSavedAsADatFileNamedAfterIt)
{
    CProfilo airfoil = RealAirfoil("naca2412.dat", "NACA 2412");
    const std::string path = folder / "thicker.dat";
    Run(airfoil, 200.0, [&](QWidget& window, CDialModificaProfilo&) {
        Click(window, kPercentage);
        Type(window, kNewThickness, "15");
        Click(window, kPreview);
        // The handler is set up before the click because the file dialog is modal and holds the
        // click until it is closed.
        OnNextModal([&](QWidget& files) {
            auto* dialog = qobject_cast<QFileDialog*>(&files);
            ASSERT_NE(dialog, nullptr);
            // The proposed name already carries the suffix, although OK has not been clicked. Only
            // the part after the last slash is compared, as the folder may vary.
            EXPECT_EQ(dialog->selectedFiles().value(0).section('/', -1).toStdString(), "NACA 2412-Mod.dat");
            dialog->setDirectory(QString::fromStdString(folder.path()));
            // This is the object name of the name field in Qt's own file dialog; a system dialog
            // would have no such child.
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            // The name is typed without an extension, yet the file is looked for as thicker.dat,
            // so saving has to add it.
            edit->setText("thicker");
            QTest::keyClick(edit, Qt::Key_Return);
        });
        ClickControl(window, kSaveDat);
        ProcessEvents();
    });
    // Saving leaves the caller's airfoil alone; its name has not gained the suffix.
    EXPECT_EQ(airfoil.m_name, "NACA 2412");
    CProfilo saved;
    ASSERT_TRUE(saved.ImportDatFile(path.c_str(), false, true, {}));
    // The airfoil read back is named after the chosen file and not after the name that was
    // proposed.
    EXPECT_EQ(saved.m_name, "thicker");
    EXPECT_NEAR(Measure(saved).v[0], 0.15, 0.003);
}

// Three points a side leave one between the shared end points, very little to reshape or repanel.
// Preview, an arrow click and OK must all still work on them.
TEST_F(ModifyDialogTest, AnAirfoilOfThreePointsASideOpensAndPreviews)
{
    CProfilo airfoil;
    airfoil.m_name = "Tiny";
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {50.0, 6.0}, {100.0, 0.0}})
        airfoil.m_upper.AddXY(x, y);
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {50.0, -4.0}, {100.0, 0.0}})
        airfoil.m_lower.AddXY(x, y);
    const int result = Run(airfoil, 150.0, [&](QWidget& window, CDialModificaProfilo&) {
        Click(window, kPercentage);
        Type(window, kNewThickness, "20");
        Click(window, kPreview);
        QTest::mouseClick(&Arrow(window, 1683, 0), Qt::LeftButton);
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(airfoil.m_name, "Tiny-Mod");
}

// Three kinds of control are told apart when the dialog grows by 60 by 40: the viewer stretches by
// that amount, the OK button moves by it unchanged in size, and the edit stays where it is.
TEST_F(ModifyDialogTest, TheViewerAndTheButtonsFollowTheGrowingDialog)
{
    CProfilo airfoil = RealAirfoil("naca2412.dat", "NACA 2412");
    Run(airfoil, 200.0, [&](QWidget& window, CDialModificaProfilo&) {
        QWidget& viewer = Control(window, CDialModificaProfilo::kViewerId);
        const QRect frame = Control(window, kDrawing).geometry();
        EXPECT_EQ(viewer.geometry(), frame);
        const QRect ok = Control(window, IDOK).geometry();
        const QRect edit = Control(window, kNewThickness).geometry();
        window.resize(window.width() + 60, window.height() + 40);
        ProcessEvents();
        EXPECT_EQ(viewer.geometry(), frame.adjusted(0, 0, 60, 40));
        EXPECT_EQ(Control(window, IDOK).geometry(), ok.translated(60, 40));
        EXPECT_EQ(Control(window, kNewThickness).geometry(), edit);
        // The dialog does not shrink below its template.
        window.resize(100, 100);
        ProcessEvents();
        // The request for 100 by 100 must be refused far enough that the drawing frame still fits
        // within the window's width.
        EXPECT_GE(window.width(), Control(window, kDrawing).geometry().right());
    });
}

}  // namespace
