/*
 * Checks small window helpers through real controls and the shared g_ variables they read, and the
 * stored toolbar flags in a temporary home folder.
 */
#include "ui/ShellGlobals.h"
#include "ui/WindowHelpers.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/SystemMetrics.h"

#include "ControlsFixture.h"
#include "platform/UserFolders.h"
#include "support/TempHomeFixture.h"

namespace {

using WindowHelpersTest = ControlsTest;

TEST_F(WindowHelpersTest, PercentComboKeepsItsChoice)
{
    CComboBox combo;
    combo.Create(nullptr, 1, CRect{0, 0, 80, 20});
    FillPercentCombo(combo);
    // The checked rows fit steps of 5 up to 90% (rows 0 to 18) and then steps of 1 up to 100%
    // (rows 19 to 28), 29 in all.
    ASSERT_EQ(combo.GetCount(), 29);
    EXPECT_EQ(combo.GetLBText(0), "0%");
    EXPECT_EQ(combo.GetLBText(17), "85%");
    EXPECT_EQ(combo.GetLBText(18), "90%");
    EXPECT_EQ(combo.GetLBText(28), "100%");
    combo.SetCurSel(combo.FindStringExact(-1, "95%"));
    // Refilling must find the earlier choice again by itself; 95% sits at row 23.
    FillPercentCombo(combo);
    EXPECT_EQ(combo.GetLBText(combo.GetCurSel()), "95%");
}

TEST_F(WindowHelpersTest, SheetTakesTheRestoredMainWindowWhenLimited)
{
    CWnd sheet;
    sheet.CreateChild(nullptr, 0, CRect{0, 0, 10, 10});
    g_LimitDialogSize = 1;
    g_MainWindowNotRestored = 0;
    // As a restored window this is 700 - 100 = 600 wide and 450 - 50 = 400 high, which the sheet
    // takes over.
    g_MainWindowRect = CRect{100, 50, 700, 450};
    PlaceSheetWindow(&sheet);
    CRect placed;
    sheet.GetWindowRect(placed);
    EXPECT_EQ(placed.Width(), 600);
    EXPECT_EQ(placed.Height(), 400);
    g_MainWindowNotRestored = 1;
    PlaceSheetWindow(&sheet);
    sheet.GetWindowRect(placed);
    // When the main window is not restored its rectangle is ignored and the sheet gets at least
    // the full screen less a frame on each side.
    EXPECT_GE(placed.Width(), GetSystemMetrics(SM_CXFULLSCREEN) - 2 * GetSystemMetrics(SM_CXFRAME));
    // The variable outlives this test, so the limit is switched off again; a null window must be
    // accepted.
    g_LimitDialogSize = 0;
    PlaceSheetWindow(nullptr);
}

TEST_F(WindowHelpersTest, ScrollBarSizesAndDecimalPoint)
{
    EXPECT_EQ(GetVScrollWidth(), GetSystemMetrics(SM_CXVSCROLL) + 1);
    EXPECT_EQ(GetHScrollHeight(), GetSystemMetrics(SM_CYHSCROLL) + 1);
    EXPECT_EQ(GetDecimalSeparator(), '.');
}

class ToolbarSettingsTest : public TempHomeTest {};

TEST_F(ToolbarSettingsTest, BarsAreShownUntilStoredOtherwise)
{
    EnsureFolder(SettingsFolder().str());
    EXPECT_EQ(IsToolbarShown(469), 1);
    SetToolbarShown(469, 0);
    EXPECT_EQ(IsToolbarShown(469), 0);
    // Each id has its own setting, so hiding 469 leaves 128 at the default of 1.
    EXPECT_EQ(IsToolbarShown(128), 1);
}

}  // namespace
