/*
 * Paints a frame's status bar as a row of panes inside a QStatusBar. The pane data lives in
 * m_panes and the matching rectangles in m_rects; Relayout derives the second from the first
 * whenever the panes, their styles or widths, or the row's size change, and CPaneRowWidget paints
 * from both. A new text only causes a repaint, so a pane's width does not follow its text after
 * SetIndicators.
 */
#include "platform/widgets/StatusBar.h"

#include "platform/StringTable.h"
#include "platform/widgets/MDIFrameWnd.h"
#include "platform/widgets/QtText.h"

#include <QFontMetrics>
#include <QMainWindow>
#include <QPainter>
#include <QStatusBar>

#include <algorithm>

// The row the panes are drawn in; the bar's controls are its children.
class CPaneRowWidget : public QWidget {
public:
    CPaneRowWidget(CStatusBar& bar, QWidget* parent) : QWidget(parent), m_bar(bar) {}

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // Painting reads the bar's own vectors through this reference, so the bar has to exist
    // whenever the row is painted.
    CStatusBar& m_bar;
};

void CPaneRowWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colors = palette();
    for (size_t i = 0; i < m_bar.m_panes.size() && i < m_bar.m_rects.size(); ++i) {
        const CStatusBar::Pane& pane = m_bar.m_panes[i];
        const CRect& r = m_bar.m_rects[i];
        const QRect box(r.left, r.top, r.Width(), r.Height());
        if (!(pane.style & SBPS_NOBORDERS)) {
            // A raised pane has its light edges at the top and left and its dark ones at the
            // bottom and right; a sunken pane has them the other way round.
            const bool raised = pane.style & SBPS_POPOUT;
            painter.setPen(raised ? colors.color(QPalette::Light) : colors.color(QPalette::Dark));
            painter.drawLine(box.topLeft(), box.topRight());
            painter.drawLine(box.topLeft(), box.bottomLeft());
            painter.setPen(raised ? colors.color(QPalette::Dark) : colors.color(QPalette::Light));
            painter.drawLine(box.bottomLeft(), box.bottomRight());
            painter.drawLine(box.topRight(), box.bottomRight());
        }
        painter.setPen(colors.color((pane.style & SBPS_DISABLED) ? QPalette::Disabled : QPalette::Active,
                                    QPalette::WindowText));
        // Takes off the border that Relayout adds on both sides, which leaves the text exactly the
        // pane's width.
        const int inset = CStatusBar::kPaneBorder;
        painter.drawText(box.adjusted(inset, 0, -inset, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         ToQString(pane.text));
    }
}

CStatusBar::CStatusBar() = default;

CStatusBar::~CStatusBar() = default;

bool CStatusBar::Create(CMDIFrameWnd& frame, UINT id)
{
    auto* window = qobject_cast<QMainWindow*>(frame.GetWidget());
    if (!window)
        return false;
    auto* bar = new QStatusBar(window);
    bar->setSizeGripEnabled(false);
    auto* row = new CPaneRowWidget(*this, bar);
    row->setProperty("ctrlId", id);
    bar->addWidget(row, 1);
    window->setStatusBar(bar);
    // The row, not the QStatusBar around it, becomes this window's widget, so pane rectangles are
    // in the row's coordinates.
    Attach(row, false);
    return true;
}

bool CStatusBar::SetIndicators(const UINT* ids, int count)
{
    std::vector<Pane> panes;
    // Measuring with the row's own font makes the width fit the text as painted; without a widget
    // the default font is used.
    const QFontMetrics metrics(GetWidget() ? GetWidget()->font() : QFont());
    for (int i = 0; i < count; ++i) {
        Pane pane;
        pane.id = ids[i];
        if (pane.id == ID_SEPARATOR) {
            // The width stays 0, so the pane lives on leftover room and shrinks to its two borders
            // when there is none.
            pane.style = SBPS_STRETCH | SBPS_NOBORDERS;
        } else {
            pane.text = LoadResString(pane.id);
            pane.width = metrics.horizontalAdvance(ToQString(pane.text));
        }
        panes.push_back(pane);
    }
    SetPanes(std::move(panes));
    return true;
}

int CStatusBar::CommandToIndex(UINT id) const
{
    for (size_t i = 0; i < m_panes.size(); ++i) {
        // The first match wins, which matters for separators, since they share id 0.
        if (m_panes[i].id == id)
            return int(i);
    }
    return -1;
}

UINT CStatusBar::GetItemID(int index) const
{
    // The 0 for a bad index is also the id of a separator.
    return index >= 0 && index < GetCount() ? m_panes[size_t(index)].id : 0;
}

bool CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    if (index < 0 || index >= GetCount())
        return false;
    Pane& pane = m_panes[size_t(index)];
    pane.id = id;
    pane.style = style;
    pane.width = width;
    Relayout();
    return true;
}

bool CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    if (index < 0 || index >= GetCount())
        return false;
    const Pane& pane = m_panes[size_t(index)];
    id = pane.id;
    style = pane.style;
    width = pane.width;
    return true;
}

bool CStatusBar::SetPaneText(int index, const char* text)
{
    if (index < 0 || index >= GetCount())
        return false;
    // A null text clears the pane.
    m_panes[size_t(index)].text = text ? text : "";
    Invalidate();
    return true;
}

CString CStatusBar::GetPaneText(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[size_t(index)].text : CString();
}

void CStatusBar::GetItemRect(int index, CRect& rect) const
{
    rect = index >= 0 && size_t(index) < m_rects.size() ? m_rects[size_t(index)] : CRect{};
}

void CStatusBar::SetMinHeight(int height)
{
    // The parent is the QStatusBar, whose height the row follows.
    if (QWidget* row = GetWidget())
        row->parentWidget()->setMinimumHeight(height);
}

void CStatusBar::OnSize(UINT, int, int)
{
    Relayout();
    Default();
}

void CStatusBar::SetPanes(std::vector<Pane> panes)
{
    m_panes = std::move(panes);
    Relayout();
}

void CStatusBar::Relayout()
{
    const QWidget* row = GetWidget();
    const int total = row ? row->width() : 0;
    const int height = row ? row->height() : 0;
    int fixed = 0;
    for (const Pane& pane : m_panes) {
        // Sums up what the other panes need, borders and gaps included, before a stretching pane
        // is sized.
        if (!(pane.style & SBPS_STRETCH))
            fixed += pane.width + 2 * kPaneBorder + kPaneGap;
    }
    m_rects.clear();
    int x = 0;
    for (const Pane& pane : m_panes) {
        int width = pane.width + 2 * kPaneBorder;
        // With a row 200 wide, a stretching pane followed by one of width 50 gives fixed = 50 + 4
        // + 2 = 56. The first pane gets 200 - 56 - 0 - 2 = 142 and spans 0 to 142; the second
        // spans 144 to 198.
        if (pane.style & SBPS_STRETCH)
            width = std::max(width, total - fixed - x - kPaneGap);
        m_rects.push_back(CRect{x, 1, x + width, height - 1});
        x += width + kPaneGap;
    }
    if (QWidget* widget = GetWidget())
        widget->update();
}
