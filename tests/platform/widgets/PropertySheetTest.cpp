/*
 * Runs real modal property sheets and checks what their pages receive. A test adds pages to a
 * sheet, queues a handler with OnNextModal and then calls DoModal; the handler works the tabs and
 * buttons while the sheet is open, and the pages' counters and values are checked after it
 * returns. The handler must be queued first because DoModal does not return until the sheet
 * closes. The sheet refers to the caller's page objects and does not copy them, so the lifetime of
 * pages against sheet is tested too.
 */
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/PropertyPage.h"
#include "platform/widgets/PropertySheet.h"

#include "tests/platform/widgets/PageOneIds.h"
#include "tests/platform/widgets/PageTwoIds.h"
#include "tests/platform/widgets/TestDialogIds.h"
#include "WidgetTestSupport.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QTabWidget>

#include <memory>

namespace {

// Page with a text field that counts its apply and reset calls and can refuse to be left.
class CNamePage : public CPropertyPage {
public:
    CNamePage() : CPropertyPage(PageOneIds::kTemplate) {}
    CString name = "first";
    int applied = 0;
    int reset = 0;
    bool refuseLeaving = false;

    // While refusing, the short circuit skips the base class's handling altogether.
    bool OnKillActive() override { return !refuseLeaving && CPropertyPage::OnKillActive(); }
    bool OnApply() override
    {
        ++applied;
        return CPropertyPage::OnApply();
    }
    void OnReset() override { ++reset; }

protected:
    // Data exchange uses this one function for both directions; pDX decides whether name fills the
    // control or the control fills name.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, PageOneIds::kName, name); }
};

class CFlagPage : public CPropertyPage {
public:
    CFlagPage() : CPropertyPage(PageTwoIds::kTemplate) {}
    int flag = 0;
    int applied = 0;
    // Counts the call and reports success without going through the base class, unlike CNamePage.
    bool OnApply() override
    {
        ++applied;
        return true;
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Check(pDX, PageTwoIds::kFlag, flag); }
};

using PropertySheetTest = WidgetTest;

// Dereferences the search result unchecked, so the widget passed in must contain a tab widget.
QTabWidget& Tabs(QWidget& sheet) { return *sheet.findChild<QTabWidget*>(); }

TEST_F(PropertySheetTest, OkAppliesEveryShownPage)
{
    CNamePage names;
    CFlagPage flags;
    CPropertySheet sheet(0);
    sheet.AddPage(names);
    sheet.AddPage(flags);
    OnNextModal([](QWidget& window) {
        EXPECT_EQ(Tabs(window).count(), 2);
        EXPECT_EQ(Tabs(window).tabText(0), "First page");
        window.findChild<QLineEdit*>()->setText("renamed");
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(names.name, "renamed");
    EXPECT_EQ(names.applied, 1);
    // The second tab was not opened, so OK leaves that page out.
    EXPECT_EQ(flags.applied, 0);  // never shown
}

TEST_F(PropertySheetTest, PageThatRefusesToBeLeftStaysShown)
{
    CNamePage names;
    CFlagPage flags;
    names.refuseLeaving = true;
    CPropertySheet sheet(0);
    sheet.AddPage(names);
    sheet.AddPage(flags);
    OnNextModal([&](QWidget& window) {
        Tabs(window).setCurrentIndex(1);
        // The refused switch must also put the tab bar back to 0, or the selected tab and the page
        // shown would differ.
        EXPECT_EQ(Tabs(window).currentIndex(), 0);
        names.refuseLeaving = false;
        Tabs(window).setCurrentIndex(1);
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        // Ticks the box just before Cancel, so flag staying 0 below proves that the edit was
        // dropped.
        ClickControl(window, PageTwoIds::kFlag);
        ClickControl(window, IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // The first page is no longer the active one at Cancel, yet it still gets its reset because it
    // had been shown.
    EXPECT_EQ(names.reset, 1);
    EXPECT_EQ(flags.flag, 0);
}

TEST_F(PropertySheetTest, ChosenFirstPageIsShownFirst)
{
    CNamePage names;
    CFlagPage flags;
    // The start index is given before there are pages, so it can take effect no earlier than
    // DoModal.
    CPropertySheet sheet(0, nullptr, 1);
    sheet.AddPage(names);
    sheet.AddPage(flags);
    OnNextModal([](QWidget& window) {
        EXPECT_EQ(Tabs(window).currentIndex(), 1);
        ClickControl(window, PageTwoIds::kFlag);
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(flags.flag, 1);
    EXPECT_EQ(flags.applied, 1);
    // A page's window is made when the page is first shown; this one was skipped.
    EXPECT_FALSE(names.IsWindow());
}

// A page whose template is a dialog form is shown, and the sheet holds it
// whole, from the moment the sheet opens.
TEST_F(PropertySheetTest, PageMadeFromADialogFormIsShownWhole)
{
    CPropertyPage page(TestDialogIds::kTemplate);
    CPropertySheet sheet(0);
    sheet.AddPage(page);
    // Both start false, so the test also fails if the handler does not run or the page has no
    // widget.
    bool shown = false;
    bool whole = false;
    OnNextModal([&](QWidget& window) {
        QWidget* form = page.GetWidget();
        shown = form && form->isVisible();
        whole = form && Tabs(window).currentWidget()->height() >= form->height();
        ClickControl(*window.findChild<QDialogButtonBox*>(), IDCANCEL);
    });
    sheet.DoModal();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(whole);
}

}  // namespace

// A sheet class holding its pages destroys them before its base part runs.
class CSheetWithPages : public CPropertySheet {
public:
    CSheetWithPages() : CPropertySheet(0)
    {
        // The constructor body runs after the members are built, so both pages are complete
        // objects here; a base initialiser would come too early for them.
        AddPage(names);
        AddPage(flags);
    }
    CNamePage names;
    CFlagPage flags;
};

TEST_F(PropertySheetTest, PagesGoneBeforeTheirSheetLeaveIt)
{
    CPropertySheet sheet(0);
    CFlagPage kept;
    sheet.AddPage(kept);
    {
        CNamePage gone;
        sheet.AddPage(gone);
        // Leaving this block destroys the second page, which must take itself off the sheet;
        // otherwise the sheet would keep a dangling pointer.
        EXPECT_EQ(sheet.GetPageCount(), 2);
    }
    EXPECT_EQ(sheet.GetPageCount(), 1);
    EXPECT_EQ(sheet.GetPage(0), &kept);

    auto owner = std::make_unique<CSheetWithPages>();
    OnNextModal([](QWidget& window) { ClickControl(window, IDOK); });
    EXPECT_EQ(owner->DoModal(), IDOK);
    // Destroys the pages after they have been through a modal run: flags first, then names, then
    // the sheet's base part.
    owner.reset();
}
