// The Format bar over a CAD window: it shows the selection's common colour,
// a colour chosen in it recolours the selection as one step and keeps the
// current colour, and a cancelled "more Colors...." changes nothing.

#include "CadShellFixture.h"

#include "app/MainFrameCommands.h"
#include "cad/ViewCad.h"
#include "core/Globals.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXLayers.h"
#include "drawing/entities/LayerCategories.h"
#include "resources/LayerManagerDlgIds.h"
#include "ui/ComboBoxLayer.h"
#include "ui/WindowHelpers.h"
#include "platform/widgets/ToolBar.h"
#include "platform/widgets/WidgetTestSupport.h"
#include "ui/ColorListRows.h"
#include "ui/ComboBoxSuper.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>
#include <string>

namespace {

class CadFormatBarTest : public CadShellTest {
protected:
    // A new drawing of three selected lines of colours 1, 3 and 3, shown.
    CViewCadWindow* NewDrawingOfLines()
    {
        auto curves = std::make_unique<CTLXCurves>();
        const int colors[] = {1, 3, 3};
        for (int i = 0; i < 3; ++i) {
            CTLXCurve& line = *curves->AddNew();
            line.SetLine(CPoint2D(0, i), CPoint2D(10, i), CTLXCurve::kLine);
            line.SetColor(static_cast<int16_t>(colors[i]));
            line.SetSelected(i < 2, 0);
        }
        CViewCadWindow* window = NewDrawingWith(std::move(curves));
        if (window)
            window->Redraw();
        return window;
    }
    QComboBox* LineColorBox() const
    {
        return qobject_cast<QComboBox*>(app->GetMainFrame()->GetLineColorBox().GetWidget());
    }
    // Opens the list and clicks the row of the value.
    void ChooseValue(int value) { ChooseValueIn(app->GetMainFrame()->GetLineColorBox(), value); }
    void ChooseValueIn(CComboBoxSuper& combo, int value)
    {
        int row = -1;
        for (int r = 0; r < combo.GetCount() && row < 0; ++r)
            if (combo.GetItemValue(r) == value)
                row = r;
        ASSERT_GE(row, 0) << value;
        auto* box = qobject_cast<QComboBox*>(combo.GetWidget());
        ASSERT_TRUE(box);
        box->showPopup();
        ProcessEvents();
        QAbstractItemView* list = box->view();
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        ProcessEvents();
    }
    static int Color(CViewCadWindow& window, int i) { return window.GetDrawing().GetCurves()->GetItem(i)->GetColor(); }
};

TEST_F(CadFormatBarTest, AColourChosenRecoloursTheSelectionAsOneStep)
{
    CViewCadWindow* window = NewDrawingOfLines();
    ASSERT_TRUE(window && LineColorBox());
    // Colours 1 and 3 selected: no row.
    EXPECT_EQ(LineColorBox()->currentIndex(), -1);
    ChooseValue(5);
    EXPECT_EQ(Color(*window, 0), 5);
    EXPECT_EQ(Color(*window, 1), 5);
    EXPECT_EQ(Color(*window, 2), 3);
    const std::string text = window->Model().Transcript().GetText().str();
    EXPECT_NE(text.find("Modified Color in 2 objects"), std::string::npos) << text;
    EXPECT_EQ(window->GetDrawing().GetUndoManager().GetUndoDescription().str(), "Modifying Color in 2 objects");
    EXPECT_EQ(window->GetCurrentProperties().lineColor, -1);
    // Both now colour 5: that row shows.
    EXPECT_EQ(app->GetMainFrame()->GetLineColorBox().GetItemValue(LineColorBox()->currentIndex()), 5);
}

TEST_F(CadFormatBarTest, CancellingMoreColorsChangesNothing)
{
    CViewCadWindow* window = NewDrawingOfLines();
    ASSERT_TRUE(window && LineColorBox());
    bool asked = false;
    OnNextModal([&](QWidget& dialog) {
        asked = true;
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    ChooseValue(kColorMore);
    EXPECT_TRUE(asked);
    EXPECT_EQ(Color(*window, 0), 1);
    EXPECT_EQ(Color(*window, 1), 3);
    EXPECT_FALSE(window->GetDrawing().GetUndoManager().CanUndo());
    EXPECT_EQ(window->GetCurrentProperties().lineColor, -1);
    EXPECT_EQ(LineColorBox()->currentIndex(), -1);
}

TEST_F(CadFormatBarTest, WithNothingSelectedAChoiceBecomesTheCurrentColour)
{
    CViewCadWindow* window = NewDrawingOfLines();
    ASSERT_TRUE(window && LineColorBox());
    window->UnselectAll();
    window->Redraw();
    ChooseValue(4);
    EXPECT_EQ(window->GetCurrentProperties().lineColor, 4);
    EXPECT_EQ(Color(*window, 0), 1);
    EXPECT_FALSE(window->GetDrawing().GetUndoManager().CanUndo());
}

// The window going inactive may hear so after the next one took the bar:
// the bar keeps answering the new one.
TEST_F(CadFormatBarTest, ALateDeactivationLeavesTheNextWindowsBar)
{
    CViewCadWindow* first = NewDrawingOfLines();
    CViewCadWindow* second = NewDrawingOfLines();
    ASSERT_TRUE(first && second && first != second);
    first->DetachFormatBar();
    ChooseValue(5);
    EXPECT_EQ(Color(*second, 0), 5);
    EXPECT_EQ(Color(*first, 0), 1);
}

// A CAD window brings its four bars as the user left them, the Format bar
// among them; the CAM bars stay hidden.
TEST_F(CadFormatBarTest, ACadWindowShowsTheCadBarsAsTheUserLeftThem)
{
    CMainFrame& main = *app->GetMainFrame();
    SetToolbarShown(294, 0);
    ASSERT_TRUE(NewDrawingOfLines());
    ProcessEvents();
    for (UINT id : {278u, 295u, 325u})
        EXPECT_TRUE(main.GetBar(id)->IsWindowVisible()) << id;
    EXPECT_FALSE(main.GetBar(294)->IsWindowVisible());
    EXPECT_FALSE(main.GetBar(134)->IsWindowVisible());
    EXPECT_TRUE(LineColorBox()->isVisible());
    SetToolbarShown(294, 1);
}

// The Modify bar's buttons start the editing words, the Snap bar's switch
// the snaps and show their state.
TEST_F(CadFormatBarTest, TheModifyAndSnapBarsCarryTheirMenusButtons)
{
    CViewCadWindow* window = NewDrawingOfLines();
    ASSERT_TRUE(window);
    CMainFrame& main = *app->GetMainFrame();
    const auto button = [&](UINT bar, UINT id) -> QWidget* {
        auto* toolBar = qobject_cast<QToolBar*>(main.GetBar(bar)->GetWidget());
        for (QAction* action : toolBar ? toolBar->actions() : QList<QAction*>())
            if (action->property("ctrlId").toUInt() == id && !action->icon().isNull())
                return toolBar->widgetForAction(action);
        return nullptr;
    };
    for (UINT id : {33150u, 33238u, 33239u, 33848u, 33857u, 33862u})
        EXPECT_TRUE(button(294, id)) << id;
    for (UINT id : {33757u, 33788u, 33159u, 33165u, 33758u, 33158u, 33166u, 33210u, 33211u, 33882u, 33756u})
        EXPECT_TRUE(button(295, id)) << id;

    QWidget* move = button(294, 33848);
    ASSERT_TRUE(move && move->isVisible());
    QTest::mouseClick(move, Qt::LeftButton);
    ProcessEvents();
    EXPECT_EQ(window->Model().lastCommand, "MOVE");
    Type(*window, "0,0 5,0");
    CPoint2D start;
    window->GetDrawing().GetCurves()->GetItem(0)->GetEndPointRec(0, start);
    EXPECT_NEAR(start.x, 5.0, 1e-9);

    QWidget* endPoint = button(295, 33788);
    ASSERT_TRUE(endPoint && endPoint->isVisible());
    const unsigned before = window->Model().objectSnapMask;
    QTest::mouseClick(endPoint, Qt::LeftButton);
    ProcessEvents();
    EXPECT_EQ(window->Model().objectSnapMask ^ before, 0x1u);
    main.OnIdleUpdateCmdUI();
    auto* tool = qobject_cast<QToolButton*>(endPoint);
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->isChecked(), (window->Model().objectSnapMask & 0x1u) != 0);
}

// Going from one CAD window to another, the program's tolerance follows the
// active drawing and the CAD bars stay as the user left them.
TEST_F(CadFormatBarTest, SwitchingWindowsSwapsTheToleranceAndKeepsTheCadBars)
{
    CViewCadWindow* first = NewDrawingOfLines();
    ASSERT_TRUE(first);
    first->GetDrawing().GetCurves()->SetTolerance(0.05);
    CViewCadWindow* second = NewDrawingOfLines();
    ASSERT_TRUE(second && second != first);
    second->GetDrawing().GetCurves()->SetTolerance(0.002);
    CMainFrame& main = *app->GetMainFrame();
    SetToolbarShown(295, 0);
    for (CViewCadWindow* window : {first, second, first}) {
        main.MDIActivate(*window->GetParentFrame());
        ProcessEvents();
        EXPECT_DOUBLE_EQ(g_DrawingTolerance, window->GetDrawing().GetCurves()->GetTolerance());
        for (UINT id : {278u, 294u, 325u})
            EXPECT_TRUE(main.GetBar(id)->IsWindowVisible()) << id;
        EXPECT_FALSE(main.GetBar(295)->IsWindowVisible());
        EXPECT_FALSE(main.GetBar(134)->IsWindowVisible());
    }
    SetToolbarShown(295, 1);
}

// The show commands switch a CAD bar and remember the choice; the customise
// commands bring a hidden bar back. No menu holds them: they come as commands.
TEST_F(CadFormatBarTest, TheShowToolbarCommandsSwitchTheBarsAndRememberThem)
{
    ASSERT_TRUE(NewDrawingOfLines());
    CMainFrame& main = *app->GetMainFrame();
    const auto checked = [&main](UINT id) {
        CCmdUI ui(id);
        return main.OnUpdateCmdUI(ui) ? ui.m_check : -2;
    };
    const struct {
        UINT show, customize, bar;
    } bars[] = {{33693, 33692, 278}, {33716, 33717, 294}, {33728, 33729, 295}, {33747, 33748, 325}};
    for (const auto& item : bars) {
        ASSERT_TRUE(main.GetBar(item.bar)->IsWindowVisible()) << item.bar;
        EXPECT_EQ(checked(item.show), 1) << item.bar;
        main.OnCmdMsg(item.show);
        ProcessEvents();
        EXPECT_FALSE(main.GetBar(item.bar)->IsWindowVisible()) << item.bar;
        EXPECT_EQ(IsToolbarShown(item.bar), 0) << item.bar;
        EXPECT_EQ(checked(item.show), 0) << item.bar;
        main.OnCmdMsg(item.customize);
        ProcessEvents();
        EXPECT_TRUE(main.GetBar(item.bar)->IsWindowVisible()) << item.bar;
        EXPECT_EQ(IsToolbarShown(item.bar), 1) << item.bar;
        main.OnCmdMsg(item.customize);
        EXPECT_TRUE(main.GetBar(item.bar)->IsWindowVisible()) << item.bar;
        main.OnCmdMsg(item.show);
        main.OnCmdMsg(item.show);
        EXPECT_TRUE(main.GetBar(item.bar)->IsWindowVisible()) << item.bar;
        EXPECT_EQ(checked(item.show), 1) << item.bar;
    }
}

// The layer box's last row opens the layer manager: on OK its current layer
// is the choice, a cancelled manager changes nothing.
TEST_F(CadFormatBarTest, TheLayerManagerRowChoosesTheManagersCurrentLayerOnlyOnOk)
{
    CViewCadWindow* window = NewDrawingOfLines();
    ASSERT_TRUE(window);
    CTLXCurves& curves = *window->GetDrawing().GetCurves();
    const int ribs = curves.GetLayers().AddLayer(CTLXLayer("Ribs"));
    ASSERT_GT(ribs, 0);
    for (int i = 0; i < curves.GetCount(); ++i)
        curves.GetItem(i)->SetLayer(static_cast<int16_t>(ribs));
    window->Redraw();
    // Filled again with the new layer, as the view's activation does.
    window->AttachFormatBar(*app->GetMainFrame());
    CComboBoxLayer& layers = app->GetMainFrame()->GetLayerBox();
    auto* box = qobject_cast<QComboBox*>(layers.GetWidget());
    ASSERT_TRUE(box);
    EXPECT_EQ(layers.GetItemValue(box->currentIndex()), ribs);

    bool asked = false;
    OnNextModal([&](QWidget& dialog) {
        asked = true;
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    ChooseValueIn(layers, -1);
    ASSERT_TRUE(asked);
    EXPECT_EQ(curves.GetItem(0)->GetLayer(), ribs);
    EXPECT_FALSE(window->GetDrawing().GetUndoManager().CanUndo());
    EXPECT_EQ(layers.GetItemValue(box->currentIndex()), ribs);

    asked = false;
    OnNextModal([&](QWidget& dialog) {
        asked = true;
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    ChooseValueIn(layers, -1);
    ASSERT_TRUE(asked);
    EXPECT_EQ(curves.GetItem(0)->GetLayer(), 0);
    EXPECT_EQ(curves.GetItem(1)->GetLayer(), 0);
    EXPECT_EQ(curves.GetItem(2)->GetLayer(), ribs);
    EXPECT_EQ(window->GetDrawing().GetUndoManager().GetUndoDescription().str(), "Modifying Layer in 2 objects");
    EXPECT_EQ(curves.GetLayers().GetCurrentIndex(), 0);
}

// The manager's categories are the drawing's: a category made in it stays
// with the drawing on OK and is dropped with Cancel.
TEST_F(CadFormatBarTest, ACategoryMadeInTheLayerManagerStaysWithTheDrawingOnlyOnOk)
{
    CViewCadWindow* window = NewDrawingOfLines();
    ASSERT_TRUE(window);
    window->AttachFormatBar(*app->GetMainFrame());
    CComboBoxLayer& layers = app->GetMainFrame()->GetLayerBox();
    for (const UINT end : {UINT(IDCANCEL), UINT(IDOK)}) {
        OnNextModal([end](QWidget& manager) {
            OnNextModal([](QWidget& category) { ClickControl(category, IDOK); });
            ClickControl(manager, LayerManagerDlgIds::kNewCategory);
            ClickControl(manager, end);
        });
        ChooseValueIn(layers, -1);
        const CLayerCategories& categories = window->GetDrawing().GetLayerCategories();
        ASSERT_EQ(categories.GetSize(), end == IDOK ? 1 : 0);
    }
    EXPECT_EQ(window->GetDrawing().GetLayerCategories().GetAt(0)->m_name, CString("Category 1"));
}

} // namespace
