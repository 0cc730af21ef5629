/*
 * Runs the filter dialog modally with a given bit mask, works its boxes and buttons from an
 * OnNextModal action, and compares the mask that GetFilter returns. The action has to be
 * registered before DoModal, which returns only once the action has closed the window. OK builds a
 * new mask from the ticked boxes, while Cancel leaves the given one.
 */
#include "resources/ObjectFilterDlg.h"
#include "resources/ObjectFilterDlgIds.h"

#include "ui/ControlsFixture.h"

#include <QCheckBox>
#include <QTest>

#include <vector>

namespace {

using namespace ObjectFilterDlgIds;

class ObjectFilterDlgTest : public ControlsTest {
protected:
    void TearDown() override
    {
        DropModalActions();
        ControlsTest::TearDown();
    }
};

std::vector<UINT> TickedBoxes(QWidget& window)
{
    std::vector<UINT> ticked;
    for (QCheckBox* box : window.findChildren<QCheckBox*>()) {
        if (box->isChecked())
            ticked.push_back(WidgetControlId(box));
    }
    return ticked;
}

// One bit of a group ticks its box, and OK then writes the whole group: 0x1000 comes back as
// 0x7000. Bit 0x4000000 is in each result, even after kDisableAll.
struct FilterCase {
    uint32_t given;
    UINT button;   // 0: none
    uint32_t result;
};

class ObjectFilterCases : public ObjectFilterDlgTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(ObjectFilterCases, OkRebuildsTheFilterFromTheBoxes)
{
    CObjectFilterDlg dialog(GetParam().given);
    OnNextModal([](QWidget& window) {
        if (GetParam().button)
            ClickControl(window, GetParam().button);
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetFilter(), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Filters, ObjectFilterCases,
                         ::testing::Values(FilterCase{0x1000, 0, 0x7000 | 0x4000000},
                                           FilterCase{0xFFFFFFFF, kDisableAll, 0x4000000},
                                           FilterCase{0, kEnableAll, 0x7FFFFFF},
                                           FilterCase{0x10008, 0, 0x7F0008 | 0x4000000}));

TEST_F(ObjectFilterDlgTest, ABoxIsTickedWhenAnyBitOfItsGroupIsSet)
{
    CObjectFilterDlg dialog(0x1000 | 0x1);
    std::vector<UINT> ticked;
    OnNextModal([&](QWidget& window) {
        ticked = TickedBoxes(window);
        ClickControl(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The comparison depends on order, so kLine has to come before kText among the window's
    // children.
    EXPECT_EQ(ticked, (std::vector<UINT>{kLine, kText}));
    EXPECT_EQ(dialog.GetFilter(), 0x1001u) << "Cancel keeps the filter given";
}

TEST_F(ObjectFilterDlgTest, AClickedBoxCounts)
{
    CObjectFilterDlg dialog(0);
    OnNextModal([](QWidget& window) {
        for (QCheckBox* box : window.findChildren<QCheckBox*>()) {
            // A check box takes clicks only on its indicator and label, so the click goes near the
            // left edge; the centre of a wide box could miss.
            if (WidgetControlId(box) == kRegion)
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        }
        ClickControl(window, IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(dialog.GetFilter(), 0x800u | 0x4000000u);
}

}  // namespace
