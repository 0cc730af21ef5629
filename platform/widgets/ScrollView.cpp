/*
 * Puts a scroll area into an MDI child frame and makes the area's viewport the view's widget. The
 * bars hold the scroll position; no copy is kept here, and each call finds the area again through
 * the viewport's parent. Without a widget the position getters give 0 and the setters move
 * nothing.
 */
#include "platform/widgets/ScrollView.h"

#include "platform/widgets/MDIChildWnd.h"

#include <QAbstractScrollArea>
#include <QMdiSubWindow>
#include <QScrollBar>

#include <algorithm>

namespace {

QAbstractScrollArea* Area(const CWnd& view)
{
    QWidget* viewport = view.GetWidget();
    return viewport ? qobject_cast<QAbstractScrollArea*>(viewport->parentWidget()) : nullptr;
}

QScrollBar* Bar(const CWnd& view, int bar)
{
    QAbstractScrollArea* area = Area(view);
    if (!area)
        return nullptr;
    return bar == SB_HORZ ? area->horizontalScrollBar() : area->verticalScrollBar();
}

// The scroll area repaints its viewport when the bars move the contents.
class CScrollArea : public QAbstractScrollArea {
protected:
    // No pixels are shifted, so the paint code has to draw for the current scroll position.
    void scrollContentsBy(int, int) override { viewport()->update(); }
};

}  // namespace

bool CScrollView::Create(CMDIChildWnd& frame, CDocument& document)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(frame.GetWidget());
    if (!sub)
        return false;
    auto* area = new CScrollArea();
    area->viewport()->setMouseTracking(true);
    area->viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    area->setFocusPolicy(Qt::StrongFocus);
    // The subwindow takes ownership of the area, hence the false passed to Attach.
    sub->setWidget(area);
    Attach(area->viewport(), false);
    JoinFrame(frame, document);
    return true;
}

// The sizes are stored before the area is looked up, so their getters answer even without a
// widget. The range comes from the viewport's size at this call, not from the page: a total of
// 1000 with 400 visible gives 0 to 600.
void CScrollView::SetScrollSizes(int mapMode, CSize total, CSize page, CSize line)
{
    m_mapMode = mapMode;
    m_total = total;
    m_page = page;
    m_line = line;
    QAbstractScrollArea* area = Area(*this);
    if (!area)
        return;
    const QSize visible = area->viewport()->size();
    const int horizontal[] = {total.cx, page.cx, line.cx, visible.width()};
    const int vertical[] = {total.cy, page.cy, line.cy, visible.height()};
    // Each array is read as total, page, line, visible.
    for (const auto& [bar, sizes] : {std::pair{area->horizontalScrollBar(), horizontal},
                                     std::pair{area->verticalScrollBar(), vertical}}) {
        bar->setRange(0, std::max(0, sizes[0] - sizes[3]));
        bar->setPageStep(std::max(1, sizes[1]));
        bar->setSingleStep(std::max(1, sizes[2]));
    }
}

// The signals stay on here, so the area hears of the move. Invalidate covers the case where
// neither value changes.
void CScrollView::ScrollToPosition(CPoint position)
{
    if (QScrollBar* bar = Bar(*this, SB_HORZ))
        bar->setValue(position.x);
    if (QScrollBar* bar = Bar(*this, SB_VERT))
        bar->setValue(position.y);
    Invalidate();
}

CPoint CScrollView::GetScrollPosition() const { return CPoint{GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT)}; }

void CScrollView::SetScrollPos(int bar, int position, bool redraw)
{
    QScrollBar* scrollBar = Bar(*this, bar);
    if (!scrollBar)
        return;
    // With the signals blocked the scroll area does not learn of the new value, so the viewport is
    // not repainted.
    const QSignalBlocker quiet(scrollBar);
    scrollBar->setValue(position);
    if (redraw)
        scrollBar->update();
}

int CScrollView::GetScrollPos(int bar) const
{
    const QScrollBar* scrollBar = Bar(*this, bar);
    return scrollBar ? scrollBar->value() : 0;
}
