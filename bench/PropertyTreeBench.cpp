// A property tree of 10,000 items painting one screen and scrolling by a
// page, beside a plain QTreeWidget of the same labels and values, by turns
// in one process. Scrolling runs down to the end and back up again.

#include "PeerTurns.h"

#include "platform/widgets/WinApp.h"
#include "ui/PropertyEditItem.h"
#include "ui/PropertyGrid.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QTreeWidget>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

namespace {

constexpr int kCategories = 100;
constexpr int kItemsPerCategory = 99;  // with the categories: 10,000 rows

// As a member this runs before the widgets after it are built; a call in the body of the Trees
// constructor would come too late for them.
struct WidgetApplication {
    WidgetApplication() { EnsureWidgetApplication(); }
};

struct Trees {
    Trees()
    {
        owner.CreateChild(nullptr, 0, CRect{0, 0, 600, 700});
        ours.Create(&owner, 1046, CRect{0, 0, 600, 700}, 0x18);
        peer.setColumnCount(2);
        peer.resize(600, 700);
        char label[64];
        for (int c = 0; c < kCategories; ++c) {
            std::snprintf(label, sizeof label, "Category %d", c);
            CPropertyItem* category = ours.AddCategory(label);
            // An item made with a parent belongs to that parent, so the peer tree deletes its
            // items itself.
            auto* top = new QTreeWidgetItem(&peer, QStringList{QString::fromUtf8(label)});
            for (int i = 0; i < kItemsPerCategory; ++i) {
                std::snprintf(label, sizeof label, "Property %d.%d", c, i);
                auto* edit = ours.AddItem(std::make_unique<CPropertyEditItem>(), category, nullptr, label, nullptr);
                edit->CreateEditor(CPropertyEditItem::kRealNumber);
                // Both trees show the same text: category 3, item 7 reads 3.07 in each.
                edit->SetDoubleText(c + i / 100.0, 2);
                new QTreeWidgetItem(top, QStringList{QString::fromUtf8(label), QString::number(c + i / 100.0, 'f', 2)});
            }
        }
        ours.ExpandAll();
        peer.expandAll();
        peer.show();
        // The pending show and layout events are handled here, so that they do not fall into the
        // first timed turn.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    QWidget& OurList() const { return *ours.GetListWindow()->GetWidget(); }
    QScrollBar& OurBar() const
    {
        // The cast is not checked: it holds only while the list widget is a direct child of a
        // scroll area.
        return *static_cast<QAbstractScrollArea*>(OurList().parentWidget())->verticalScrollBar();
    }

    // Keep this member first: members are built in this order and destroyed in reverse, and
    // widgets need the application for their whole life.
    WidgetApplication application;
    CWnd owner;
    CPropertyGrid ours;
    QTreeWidget peer;
};

Trees& TheTrees()
{
    // Built at the first call, before any timing, and shared by both benchmarks, so the scroll
    // positions carry over from one run to the next.
    static Trees trees;
    return trees;
}

// A page further down, turning back at either end.
void PageOn(QScrollBar& bar, bool& down)
{
    // The turn comes before the step, so a call made at the end already moves back. With nothing
    // to scroll the flag just flips at each call.
    if (down && bar.value() >= bar.maximum())
        down = false;
    else if (!down && bar.value() <= bar.minimum())
        down = true;
    bar.triggerAction(down ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
}

void BM_PropertyTreePaint10kItems(benchmark::State& state)
{
    Trees& trees = TheTrees();
    // A repaint paints at once, where an update would only queue the work and leave it outside the
    // timed turn.
    bench::RunByTurns(
        state, [&] { trees.OurList().repaint(); }, {{"qtreewidget", [&] { trees.peer.viewport()->repaint(); }}});
}
BENCHMARK(BM_PropertyTreePaint10kItems)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PropertyTreeScrollPage10kItems(benchmark::State& state)
{
    Trees& trees = TheTrees();
    // Each tree has its own direction, since their scroll ranges may differ and they may turn back
    // at different steps.
    bool oursDown = true;
    bool peerDown = true;
    bench::RunByTurns(
        state,
        [&] {
            PageOn(trees.OurBar(), oursDown);
            trees.OurList().repaint();
        },
        {{"qtreewidget", [&] {
              PageOn(*trees.peer.verticalScrollBar(), peerDown);
              trees.peer.viewport()->repaint();
          }}});
}
BENCHMARK(BM_PropertyTreeScrollPage10kItems)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
