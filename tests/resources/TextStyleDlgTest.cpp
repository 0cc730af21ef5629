#include "resources/TextStyleDlg.h"
#include "resources/TextStyleDlgIds.h"

#include "drawing/render/StylePreviews.h"
#include "drawing/styles/TextStyleArray.h"
#include "platform/gui/FontFaces.h"

#include "ui/ControlsFixture.h"

#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using namespace TextStyleDlgIds;

constexpr double kDegree = 3.14159265358979323846 / 180;

template <typename Widget>
Widget& Control(QWidget& window, UINT id)
{
    for (Widget* widget : window.findChildren<Widget*>()) {
        if (WidgetControlId(widget) == id)
            return *widget;
    }
    throw std::runtime_error("no such control");
}

// Replaces the field's text as typed.
void Type(QWidget& window, UINT id, const QString& text)
{
    QLineEdit& edit = Control<QLineEdit>(window, id);
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, text);
}

class TextStyleDlgTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        CTextStyle notes;
        notes.m_name = "Notes";
        library.AddStyle(notes);
        style.m_name = "Labels";
        style.m_height = 2.5f;
    }

    void TearDown() override
    {
        DropModalActions();
        ControlsTest::TearDown();
    }

    int Run(CTextStyleDlg& dialog, std::function<void(QWidget&)> steps, UINT end)
    {
        OnNextModal([steps, end](QWidget& window) {
            steps(window);
            ClickControl(window, end);
        });
        return dialog.DoModal();
    }

    CTextStyleArray library;
    CTextStyle style;
};

TEST_F(TextStyleDlgTest, WidthFactorAndObliqueAngleAreKeptInTheirRanges)
{
    struct Case {
        const char* width;
        const char* oblique;
        double storedWidth;
        double storedDegrees;
    };
    for (const Case& c : {Case{"0.05", "75", 0.1, 60}, Case{"25", "-60", 20, -60}, Case{"1.5", "-80", 1.5, -60},
                          Case{"-3", "12.5", 0.1, 12.5}}) {
        CTextStyle edited = style;
        CTextStyleDlg dialog(edited, library);
        EXPECT_EQ(Run(dialog, [&](QWidget& window) {
            Type(window, kWidthFactor, c.width);
            Type(window, kObliqueAngle, c.oblique);
        }, IDOK), IDOK) << c.width;
        EXPECT_NEAR(edited.m_widthFactor, c.storedWidth, 1e-6) << c.width;
        EXPECT_NEAR(edited.m_obliqueAngle, c.storedDegrees * kDegree, 1e-6) << c.oblique;
        EXPECT_FLOAT_EQ(edited.m_height, 2.5f);
    }
}

TEST_F(TextStyleDlgTest, OkRefusesAnEmptyNameAndAnotherLibraryStylesNameInOtherCase)
{
    CTextStyleDlg dialog(style, library);
    bool stayed = false;
    EXPECT_EQ(Run(dialog, [&](QWidget& window) {
        Type(window, kName, "");
        ClickControl(window, IDOK);
        Type(window, kName, "NOTES");
        ClickControl(window, IDOK);
        stayed = window.isVisible();
        Type(window, kName, "LABELS");
    }, IDOK), IDOK);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(reporter.messages.size(), 2u);
    EXPECT_EQ(reporter.messages[0].text, CString("Text Style name required"));
    EXPECT_EQ(reporter.messages[1].text, CString("A Text Style with this name already exists."));
    EXPECT_EQ(style.m_name, CString("LABELS")) << "its own name in other case is taken";
}

TEST_F(TextStyleDlgTest, StandardCannotBeRenamedAndCancelKeepsTheRecord)
{
    style.m_name = "Standard";
    style.m_face = "No Such Face Installed";
    const CTextStyle opened = style;
    CTextStyleDlg dialog(style, library);
    bool nameEnabled = true;
    QString face;
    Run(dialog, [&](QWidget& window) {
        nameEnabled = Control<QLineEdit>(window, kName).isEnabled();
        face = Control<QComboBox>(window, kFontName).currentText();
        Type(window, kWidthFactor, "3");
        ClickControl(window, kBackwards);
        ClickControl(window, kUpdatePreview);
    }, IDCANCEL);
    EXPECT_FALSE(nameEnabled);
    EXPECT_EQ(face, QString("No Such Face Installed")) << "a face not installed is added and stays selected";
    EXPECT_NEAR(dialog.GetEdited().m_widthFactor, 3.0, 1e-6);
    EXPECT_EQ(dialog.GetEdited().m_backwards, 1);
    EXPECT_TRUE(style.IsEqual(opened));
    EXPECT_FLOAT_EQ(style.m_widthFactor, 1.0f);
    EXPECT_EQ(style.m_backwards, 0);
}

// Scalable faces show the picture of a scalable face; bitmap faces and a face
// not installed show none.
TEST_F(TextStyleDlgTest, ScalableFacesShowTheirPictureInTheFontList)
{
    style.m_face = "No Such Face Installed";
    CTextStyleDlg dialog(style, library);
    std::vector<std::pair<QString, QImage>> rows;
    Run(dialog, [&](QWidget& window) {
        const QComboBox& fonts = Control<QComboBox>(window, kFontName);
        for (int row = 0; row < fonts.count(); ++row)
            rows.emplace_back(fonts.itemText(row), fonts.itemIcon(row).pixmap(16, 16).toImage());
    }, IDCANCEL);
    const std::vector<CString> scalable = ScalableFontFaces();
    ASSERT_FALSE(scalable.empty());
    int pictured = 0;
    for (const auto& [face, icon] : rows) {
        const bool isScalable = std::find(scalable.begin(), scalable.end(), CString(face.toStdString())) != scalable.end();
        if (!isScalable) {
            EXPECT_TRUE(icon.isNull()) << face.toStdString();
            continue;
        }
        ASSERT_EQ(icon.size(), QSize(16, 16)) << face.toStdString();
        // The first T's bar in dark ink on a clear ground.
        EXPECT_EQ(icon.pixelColor(1, 2), QColor(32, 32, 32)) << face.toStdString();
        EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0) << face.toStdString();
        ++pictured;
    }
    EXPECT_EQ(pictured, int(scalable.size()));
    EXPECT_EQ(rows.back().first, QString("No Such Face Installed"));
}

TEST_F(TextStyleDlgTest, TheSampleUnderlinesOnlyTheTextBetweenTheCodes)
{
    CTextStyle plain;
    const int cx = 600;
    const int cy = 120;
    const CBitmap underlined = DrawTextStyleSample(plain, CTextStyleDlg::kSample, cx, cy);
    const CBitmap bare = DrawTextStyleSample(plain, "AaBcCcDdEeFf 012", cx, cy);
    ASSERT_FALSE(underlined.IsEmpty());
    // The underline: the row gaining the most dark pixels over the bare
    // sample, and its dark pixels there.
    const auto dark = [](const CBitmap& bitmap, int x, int y) { return GetRValue(bitmap.GetPixel(x, y)) < 128; };
    int lineRow = -1;
    int mostGained = 0;
    for (int y = 0; y < cy; ++y) {
        int gained = 0;
        for (int x = 0; x < cx; ++x)
            gained += dark(underlined, x, y) && !dark(bare, x, y);
        if (gained > mostGained) {
            mostGained = gained;
            lineRow = y;
        }
    }
    ASSERT_GE(lineRow, 0) << "something is underlined";
    int left = cx;
    int right = -1;
    for (int x = 0; x < cx; ++x) {
        if (dark(underlined, x, lineRow) && !dark(bare, x, lineRow)) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    int textLeft = cx;
    int textRight = -1;
    for (int y = 0; y < cy; ++y) {
        for (int x = 0; x < cx; ++x) {
            if (dark(bare, x, y)) {
                textLeft = std::min(textLeft, x);
                textRight = std::max(textRight, x);
            }
        }
    }
    const double width = textRight - textLeft;
    // "BcCc" is the third to the sixth of sixteen characters.
    EXPECT_GT(left, textLeft + width * 0.08);
    EXPECT_LT(right, textLeft + width * 0.5);
}

}  // namespace
