/*
 * Gives a window two scroll bars that report what the user does but do not move by themselves. A
 * bar action becomes an SB_ code, the thumb is put back, and the virtual OnHScroll or OnVScroll
 * decides whether to move it through SetScrollPos. Changes made by the program block the bar's
 * signals. The window's own widget is the viewport inside the scroll area, so the bars lie outside
 * its client area. Until Create has made the area, the setters do nothing.
 */
#include "platform/widgets/ScrollBarWnd.h"

#include "platform/widgets/HandlerGuard.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Bars that move only when the window moves them; the wheel is the owner's.
class CBarArea : public QAbstractScrollArea {
public:
    explicit CBarArea(QWidget* parent) : QAbstractScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

protected:
    // Does nothing when a bar's value changes; the contents move when the window calls
    // ScrollWindow.
    void scrollContentsBy(int, int) override {}
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

// Dragging the thumb arrives as a slider move and falls to the default, the thumb-track code.
UINT CodeOf(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    default: return SB_THUMBTRACK;
    }
}

}  // namespace

// The pointer clears itself when Qt deletes the area along with its parent widget, so Bar then
// gives null and the callers stop there.
struct CScrollBarWnd::Area {
    QPointer<CBarArea> area;

    QScrollBar* Bar(int bar) const
    {
        if (!area)
            return nullptr;
        return bar == SB_HORIZONTAL ? area->horizontalScrollBar() : area->verticalScrollBar();
    }
};

CScrollBarWnd::CScrollBarWnd() : m_area(std::make_unique<Area>()) {}

// Attach was told that it does not own the viewport, so the area is deleted here, and the viewport
// and bars go with it. If the parent has already destroyed the area, the pointer is null and the
// delete does nothing.
CScrollBarWnd::~CScrollBarWnd()
{
    QWidget* area = m_area->area;
    Detach();
    delete area;
}

bool CScrollBarWnd::Create(CWnd* parent, UINT id, const CRect& rect, bool visible)
{
    if (GetWidget())
        return false;
    auto* area = new CBarArea(parent ? parent->GetWidget() : nullptr);
    m_area->area = area;
    area->setProperty("ctrlId", id);
    area->viewport()->setMouseTracking(true);
    area->viewport()->setFocusPolicy(Qt::StrongFocus);
    area->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    // Needs the area stored above, since SetEraseBackground reaches the viewport through it.
    SetEraseBackground(false);
    Attach(area->viewport(), false);
    for (const int bar : {SB_HORIZONTAL, SB_VERTICAL}) {
        QScrollBar* scrollBar = m_area->Bar(bar);
        // Qt emits this signal with the slider position already moved but the value still old, and
        // takes the slider position as the new value once the handlers return. With value 10 and a
        // page step of 20, a page click gives tracked 30 and before 10; if the handler sets 25 the
        // bar ends at 25, and if it sets nothing it stays at 10.
        QObject::connect(scrollBar, &QAbstractSlider::actionTriggered, scrollBar, [this, bar, scrollBar](int action) {
            const int tracked = scrollBar->sliderPosition();
            const int before = scrollBar->value();
            // The window decides where the thumb goes.
            scrollBar->setSliderPosition(before);
            const UINT code = CodeOf(action);
            const char* method = bar == SB_HORIZONTAL ? "OnHScroll" : "OnVScroll";
            RunHandler(HandlerPlace(typeid(*this), method).c_str(), [&] {
                if (bar == SB_HORIZONTAL)
                    OnHScroll(code, tracked);
                else
                    OnVScroll(code, tracked);
            });
            // Makes the slider position agree with whatever value the handler left, so that Qt
            // does not apply another one.
            scrollBar->setSliderPosition(scrollBar->value());
        });
    }
    area->setVisible(visible);
    return true;
}

void CScrollBarWnd::MoveWithBars(const CRect& rect, bool repaint)
{
    if (QWidget* area = m_area->area) {
        area->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
        if (repaint)
            area->update();
    }
}

void CScrollBarWnd::ShowScrollBar(int bar, bool show)
{
    CBarArea* area = m_area->area;
    if (!area)
        return;
    const Qt::ScrollBarPolicy policy = show ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (bar == SB_HORIZONTAL)
        area->setHorizontalScrollBarPolicy(policy);
    else
        area->setVerticalScrollBarPolicy(policy);
}

// Reads the policy rather than the bar's visibility, so the answer holds while the window itself
// is hidden.
bool CScrollBarWnd::IsScrollBarShown(int bar) const
{
    const CBarArea* area = m_area->area;
    if (!area)
        return false;
    return (bar == SB_HORIZONTAL ? area->horizontalScrollBarPolicy() : area->verticalScrollBarPolicy()) ==
           Qt::ScrollBarAlwaysOn;
}

// A total of 100 with a page of 30 gives the range 0 to 70; a page as large as the total leaves
// only 0. The range goes in before the value because the bar clamps the value to its current
// range.
void CScrollBarWnd::SetScrollInfo(int bar, int total, int page, int position)
{
    QScrollBar* scrollBar = m_area->Bar(bar);
    if (!scrollBar)
        return;
    const QSignalBlocker quiet(scrollBar);
    scrollBar->setRange(0, std::max(0, total - std::max(0, page)));
    scrollBar->setPageStep(std::max(1, page));
    scrollBar->setValue(position);
}

void CScrollBarWnd::SetScrollPos(int bar, int position)
{
    if (QScrollBar* scrollBar = m_area->Bar(bar)) {
        const QSignalBlocker quiet(scrollBar);
        scrollBar->setValue(position);
    }
}

int CScrollBarWnd::GetScrollPos(int bar) const
{
    const QScrollBar* scrollBar = m_area->Bar(bar);
    return scrollBar ? scrollBar->value() : 0;
}

// Positive amounts move the picture right and down, so going from position 10 to 25 on the
// vertical bar takes a dy of -15.
void CScrollBarWnd::ScrollWindow(int dx, int dy)
{
    if (QWidget* viewport = GetWidget())
        viewport->scroll(dx, dy);
}

// Without erasing, Qt expects the paint code to cover every exposed pixel; whatever it misses
// shows stale content.
void CScrollBarWnd::SetEraseBackground(bool erase)
{
    if (CBarArea* area = m_area->area) {
        area->viewport()->setAttribute(Qt::WA_OpaquePaintEvent, !erase);
        area->viewport()->setAutoFillBackground(erase);
    }
}

// The order of the tests matters: a list, combo box or slider beside this window is reported as
// such, not as a sibling. Scroll bars are sliders to Qt and are excluded by name.
FocusHolder CScrollBarWnd::WhoHasFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    const QWidget* area = m_area->area;
    if (!focus)
        return FocusHolder::Nobody;
    if (focus == GetWidget() || focus == area)
        return FocusHolder::Self;
    if (qobject_cast<const QAbstractItemView*>(focus) || qobject_cast<const QComboBox*>(focus) ||
        (qobject_cast<const QAbstractSlider*>(focus) && !qobject_cast<const QScrollBar*>(focus)))
        return FocusHolder::ListComboOrSlider;
    if (area && focus->parentWidget() == area->parentWidget())
        return FocusHolder::Sibling;
    return FocusHolder::Other;
}

// By default a used bar changes nothing, and its thumb springs back to the old position.
void CScrollBarWnd::OnHScroll(UINT, int) {}
void CScrollBarWnd::OnVScroll(UINT, int) {}
