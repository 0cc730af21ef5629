/*
 * Drives the filter dialog with key presses and clicks, then checks that the typed values, the
 * settings object and the stored section FiltraggioAvanzato agree. A test that opens the window
 * queues a lambda with OnNextModal before calling DoModal, because DoModal returns only once the
 * lambda has clicked OK or Cancel. Results are read from GetSettings afterwards, and a CIniFile or
 * a second dialog object shows what reached the store. The parameterised suite opens no window: it
 * plants one stored text and checks what a newly built dialog reads from it.
 */
#include "airfoils/ui/DialAirfoilFilter.h"
#include "airfoils/ui/DialAirfoilFilterIds.h"

#include "core/IniFile.h"

#include "AirfoilDialogsFixture.h"
#include "airfoils/AirfoilLibraryFixture.h"

#include <QComboBox>
#include <QTest>

#include <cmath>

namespace {

using namespace DialAirfoilFilterIds;

// Replaces the content of an edit by keyboard, so the dialog sees the same events as from a user.
// The Delete key does the clearing: with an empty text, keyClicks sends nothing and the edit is
// simply left blank.
void Type(QWidget& window, UINT id, const char* text)
{
    // The cast is unchecked, so id must name a line edit.
    auto& edit = static_cast<QLineEdit&>(Control(window, id));
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, text);
}

// Returns the entries in index order, so comparing the result with a vector also checks their
// order and number.
std::vector<std::string> Items(QWidget& window, UINT id)
{
    auto& combo = static_cast<QComboBox&>(Control(window, id));
    std::vector<std::string> items;
    for (int i = 0; i < combo.count(); ++i)
        items.push_back(combo.itemText(i).toStdString());
    return items;
}

using DialAirfoilFilterTest = AirfoilDialogTest;

// A blank thickness is stored as -1.0, the value for a criterion that is off, while its tolerance
// keeps the 0.5 typed beside it.
TEST_F(DialAirfoilFilterTest, AnEmptyValueIsOffAndOkWritesTheElevenKeys)
{
    CDialAirfoilFilter filter;
    OnNextModal([](QWidget& window) {
        Type(window, kThickness, "");
        Type(window, kThicknessTolerance, "0.5");
        Type(window, kCamber, "2.5");
        ClickControl(window, IDOK);
    });
    ASSERT_EQ(filter.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(filter.GetSettings().m_MaxWidth, -1.0);
    EXPECT_DOUBLE_EQ(filter.GetSettings().m_MaxWidthPM, 0.5);
    EXPECT_DOUBLE_EQ(filter.GetSettings().m_MaxCamber, 2.5);
    const auto keys = SettingsSection("FiltraggioAvanzato");
    EXPECT_EQ(keys.size(), 11u);
    CIniFile ini;
    // The fallback 0.0 differs from both expected values, so a key that was not written fails here
    // instead of passing by its default.
    EXPECT_DOUBLE_EQ(ini.GetDouble("FiltraggioAvanzato", "MaxWidth", 0.0), -1.0);
    EXPECT_DOUBLE_EQ(ini.GetDouble("FiltraggioAvanzato", "MaxWidthPM", 0.0), 0.5);
    // The next dialog starts from what was written.
    CDialAirfoilFilter again;
    EXPECT_DOUBLE_EQ(again.GetSettings().m_MaxCamber, 2.5);
}

// Erase changes the settings object at once and Cancel does not bring the old values back:
// m_MaxWidth goes from 12 to -1 although the dialog is cancelled. Only the stored section stays as
// it was.
TEST_F(DialAirfoilFilterTest, EraseShowsTheClearedFilterAndCancelKeepsItUnwritten)
{
    CIniFile ini;
    // The values must be stored before the dialog is built, since the next check expects them in
    // its settings before DoModal has run.
    ini.WriteDouble("FiltraggioAvanzato", "MaxWidth", 12.0);
    ini.WriteString("FiltraggioAvanzato", "Testo", "NACA");
    CDialAirfoilFilter filter;
    ASSERT_DOUBLE_EQ(filter.GetSettings().m_MaxWidth, 12.0);
    OnNextModal([](QWidget& window) {
        EXPECT_EQ(TextOf(window, kThickness), "12.00");
        EXPECT_EQ(TextOf(window, kNameText), "NACA");
        ClickControl(window, kEraseFiltering);
        // An erased criterion shows as blank, its -1.0 never reaching the edit, while an erased
        // tolerance shows a real number, 1.00. That differs from the 0.1 which a damaged stored
        // tolerance gives in the suite below.
        EXPECT_EQ(TextOf(window, kThickness), "");
        EXPECT_EQ(TextOf(window, kCamberPosition), "");
        EXPECT_EQ(TextOf(window, kThicknessTolerance), "1.00");
        EXPECT_EQ(TextOf(window, kNameText), "");
        EXPECT_EQ(static_cast<QComboBox&>(Control(window, kLibrary)).currentText().toStdString(), "all airfoils");
        EXPECT_EQ(static_cast<QComboBox&>(Control(window, kNameMatch)).currentText().toStdString(), "begins with");
        ClickControl(window, IDCANCEL);
    });
    EXPECT_EQ(filter.DoModal(), IDCANCEL);
    EXPECT_DOUBLE_EQ(filter.GetSettings().m_MaxWidth, -1.0);
    EXPECT_DOUBLE_EQ(filter.GetSettings().m_MaxWidthPM, 1.0);
    EXPECT_TRUE(filter.GetSettings().m_Testo.IsEmpty());
    // The store still holds 12.0, so erasing wrote nothing.
    EXPECT_DOUBLE_EQ(ini.GetDouble("FiltraggioAvanzato", "MaxWidth", 0.0), 12.0);
}

TEST_F(DialAirfoilFilterTest, LibraryChoiceListsTheImportedLibrariesOfTheConnection)
{
    // The codes have gaps on purpose: the labels must carry the code from the table (N.1, N.3,
    // N.7) and not the row's position, which would give N.1, N.2, N.3.
    for (const int code : {1, 3, 7})
        Library().ExecuteSQL("INSERT INTO [Librerie] ([Codice], [Nome]) VALUES (?, ?)", {code, "imported"});
    CDialAirfoilFilter filter;
    filter.SetDatabase(&Library());
    OnNextModal([](QWidget& window) {
        EXPECT_EQ(Items(window, kLibrary),
                  (std::vector<std::string>{"all airfoils", "the airfoil I added to the database",
                                            "the airfoils of the base library", "the airfoils of the library N.1",
                                            "the airfoils of the library N.3", "the airfoils of the library N.7"}));
        EXPECT_EQ(Items(window, kNameMatch), (std::vector<std::string>{"begins with", "includes"}));
        ClickControl(window, IDCANCEL);
    });
    filter.DoModal();
}

// Whatever is typed, OK keeps finite settings that read back the same and
// that a listing can use.
TEST_F(DialAirfoilFilterTest, BadNumbersInEveryEditGiveFiniteSettingsThatList)
{
    const UINT edits[] = {kThickness, kThicknessTolerance, kThicknessPosition, kThicknessPositionTolerance,
                          kCamber,    kCamberTolerance,    kCamberPosition,    kCamberPositionTolerance};
    Store("Kept");
    // The texts cover input that is no number, not-a-number in two spellings, infinity, and huge
    // finite values. 1e308 still fits a double, whose limit is about 1.8e308, but doubling it
    // already overflows to infinity.
    for (const char* typed : {"abc", "1e308", "nan", "NaN", "-1e308", "inf"}) {
        CDialAirfoilFilter filter;
        filter.SetDatabase(&Library());
        // Capturing by reference is sound because the lambda runs inside the DoModal call below,
        // while edits and typed are still alive.
        OnNextModal([&](QWidget& window) {
            for (const UINT id : edits)
                Type(window, id, typed);
            Type(window, kNameText, typed);
            ClickControl(window, IDOK);
        });
        ASSERT_EQ(filter.DoModal(), IDOK) << typed;
        const CAirfoilFilterSettings& s = filter.GetSettings();
        // Built after OK, this second dialog takes its values from the store, so comparing it with
        // s checks the whole round trip through text.
        const CDialAirfoilFilter again;
        const CAirfoilFilterSettings& read = again.GetSettings();
        // Pointers to members let one loop cover the eight numbers that belong to the eight edits;
        // a new numeric criterion has to be added to both lists.
        for (const auto member : {&CAirfoilFilterSettings::m_MaxWidth, &CAirfoilFilterSettings::m_MaxWidthPM,
                                  &CAirfoilFilterSettings::m_MaxWidthCorda, &CAirfoilFilterSettings::m_MaxWidthCordaPM,
                                  &CAirfoilFilterSettings::m_MaxCamber, &CAirfoilFilterSettings::m_MaxCamberPM,
                                  &CAirfoilFilterSettings::m_MaxCamberCorda,
                                  &CAirfoilFilterSettings::m_MaxCamberCordaPM}) {
            EXPECT_TRUE(std::isfinite(s.*member)) << typed;
            EXPECT_DOUBLE_EQ(read.*member, s.*member) << typed;
        }
        EXPECT_EQ(read.m_Testo, CString(typed));
        CRecordedList list;
        // Zero passes too, so the test asks only that the query does not report a negative result,
        // not that "Kept" is found.
        EXPECT_GE(CProfilo::BuildQuery(list, s, Library(), false), 0) << typed;
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(reporter.messages.empty()) << typed << ": " << reporter.messages.front().text.c_str();
        reporter.messages.clear();
    }
}

// One case: the key to plant, the raw text stored under it, and the number the dialog must read
// back.
struct BadSetting {
    const char* key;
    const char* stored;
    double S_value;
};

class BadFilterSettingTest : public DialAirfoilFilterTest, public ::testing::WithParamInterface<BadSetting> {};

// A damaged settings file turns a criterion off (or a tolerance to its default).
TEST_P(BadFilterSettingTest, NonFiniteSettingsAreReadAsOff)
{
    CIniFile ini;
    // Written as a string so that the reader meets the raw text; 1e999, for example, could not be
    // passed as a double.
    ini.WriteString("FiltraggioAvanzato", GetParam().key, GetParam().stored);
    const CDialAirfoilFilter filter;
    const CAirfoilFilterSettings& s = filter.GetSettings();
    // Any key other than MaxWidth is compared with m_MaxWidthPM, so a case for a third key needs
    // its own branch here.
    const double read = CString(GetParam().key) == "MaxWidth" ? s.m_MaxWidth : s.m_MaxWidthPM;
    EXPECT_DOUBLE_EQ(read, GetParam().S_value);
}

// 1e999 lies beyond the range of a double and must count as off, like nan and inf. The last case
// is the control: an ordinary 12.5 has to come through unchanged.
INSTANTIATE_TEST_SUITE_P(Settings, BadFilterSettingTest,
                         ::testing::Values(BadSetting{"MaxWidth", "nan", -1.0}, BadSetting{"MaxWidth", "inf", -1.0},
                                           BadSetting{"MaxWidth", "1e999", -1.0},
                                           BadSetting{"MaxWidthPM", "nan", 0.1},
                                           BadSetting{"MaxWidth", "12.5", 12.5}));

}  // namespace
