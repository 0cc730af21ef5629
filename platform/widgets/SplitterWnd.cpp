/*
 * Splits a window into a single row or column of panes on top of a QSplitter. CreateStatic fixes
 * the direction and the number of slots, CreateView fills a slot with a window from a factory, and
 * IndexOf reduces the row and column pairs of the callers to one slot index. Sizes flow both ways:
 * RecalcLayout pushes the ideal sizes into the splitter, while TakeSizes reads the actual ones
 * back after a resize or a dragged bar. The splitter holds only the panes made so far, so its
 * positions can differ from the slot indexes.
 */
#include "platform/widgets/SplitterWnd.h"

#include <QPointer>
#include <QSplitter>

#include <algorithm>
#include <numeric>

namespace {

// A splitter that tells its owner once it has laid its panes out anew.
class CSplitterWidget : public QSplitter {
public:
    CSplitterWidget(Qt::Orientation orientation, QWidget* parent) : QSplitter(orientation, parent) {}

    std::function<void()> laidOut;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        // The base class shares out the new size first, so the callback reads the final pane
        // sizes.
        QSplitter::resizeEvent(event);
        if (laidOut)
            laidOut();
    }
};

// Null when the window has no widget or one of another kind. It takes dynamic_cast because the
// class has no Q_OBJECT macro, which qobject_cast needs.
CSplitterWidget* Splitter(const CWnd& wnd) { return dynamic_cast<CSplitterWidget*>(wnd.GetWidget()); }

}  // namespace

struct CSplitterWnd::Panes {
    struct One {
        std::unique_ptr<CWnd> window;
        // Becomes null by itself when Qt deletes the widget, so it is tested before each use.
        QPointer<QWidget> outer;  // the window's widget or the frame it sits in
        // Sizes are widths or heights depending on sideBySide; -1 means none has been given yet.
        int ideal = -1;
        int minimum = 0;
        int current = -1;  // once laid out
        bool shown = true;
    };
    std::vector<One> panes;
    bool sideBySide = true;
    int active = -1;
};

CSplitterWnd::CSplitterWnd() : m_panes(std::make_unique<Panes>()) {}

CSplitterWnd::~CSplitterWnd()
{
    // Both callbacks capture this, so they are cut here; a resize or bar move arriving later would
    // otherwise call into a destroyed object.
    if (CSplitterWidget* splitter = Splitter(*this)) {
        splitter->laidOut = nullptr;
        QObject::disconnect(splitter, &QSplitter::splitterMoved, nullptr, nullptr);
    }
}

bool CSplitterWnd::CreateStatic(CWnd* parent, int rows, int columns, UINT id)
{
    // One dimension has to be 1: 1 by 3 gives three panes side by side, 3 by 1 three stacked ones,
    // and 2 by 2 is refused. A second call on a created splitter fails as well.
    if ((rows != 1 && columns != 1) || rows < 1 || columns < 1 || GetWidget())
        return false;
    m_panes->sideBySide = rows == 1;
    m_panes->panes.resize(size_t(std::max(rows, columns)));
    auto* splitter =
        new CSplitterWidget(m_panes->sideBySide ? Qt::Horizontal : Qt::Vertical, parent ? parent->GetWidget() : nullptr);
    splitter->setProperty("ctrlId", id);
    splitter->setChildrenCollapsible(false);
    splitter->setFrameShape(QFrame::StyledPanel);
    splitter->laidOut = [this] { TakeSizes(); };
    QObject::connect(splitter, &QSplitter::splitterMoved, splitter, [this] { TakeSizes(); });
    Attach(splitter, true);
    splitter->show();
    return true;
}

int CSplitterWnd::IndexOf(int row, int column) const
{
    // The coordinate across the split must be 0. In a row of three, (0, 2) gives 2, while (1, 0)
    // and (0, 3) give -1.
    const int index = m_panes->sideBySide ? (row == 0 ? column : -1) : (column == 0 ? row : -1);
    return index >= 0 && index < int(m_panes->panes.size()) ? index : -1;
}

bool CSplitterWnd::CreateView(int row, int column, const CPaneFactory& make, CSize initial)
{
    CSplitterWidget* splitter = Splitter(*this);
    const int index = IndexOf(row, column);
    // A slot can be filled only once; a second window for it is refused before the factory runs.
    if (!splitter || index < 0 || m_panes->panes[size_t(index)].window)
        return false;
    std::unique_ptr<CWnd> window = make(*this);
    QWidget* outer = window ? window->GetWidget() : nullptr;
    // A window inside a frame of its own (its scroll bars) goes in with the frame.
    while (outer && outer->parentWidget() && outer->parentWidget() != splitter)
        outer = outer->parentWidget();
    // Nothing has been inserted at this point, so a window without a widget is simply destroyed
    // with the local unique_ptr.
    if (!outer)
        return false;
    // Panes take their places in order, whatever order they are made in.
    int at = 0;
    // Empty slots do not count. If only slot 2 is filled it sits at position 0, and filling slot 0
    // then inserts at 0 and moves it to 1.
    for (int i = 0; i < index; ++i)
        at += m_panes->panes[size_t(i)].window ? 1 : 0;
    splitter->insertWidget(at, outer);
    splitter->setStretchFactor(at, 0);
    Panes::One& pane = m_panes->panes[size_t(index)];
    pane.window = std::move(window);
    pane.outer = outer;
    // Replaces an ideal size set before the pane was made; a minimum set earlier stays and still
    // counts in RecalcLayout.
    pane.ideal = m_panes->sideBySide ? initial.cx : initial.cy;
    // The last pane made takes what the others leave.
    for (int i = 0; i < splitter->count(); ++i)
        splitter->setStretchFactor(i, i == splitter->count() - 1 ? 1 : 0);
    RecalcLayout();
    return true;
}

CWnd* CSplitterWnd::GetPane(int row, int column) const
{
    const int index = IndexOf(row, column);
    return index < 0 ? nullptr : m_panes->panes[size_t(index)].window.get();
}

int CSplitterWnd::GetRowCount() const
{
    if (m_panes->sideBySide)
        return 1;
    // Slots start out as shown, so one without a window is counted too until ShowPane hides it.
    return int(std::count_if(m_panes->panes.begin(), m_panes->panes.end(), [](const Panes::One& p) { return p.shown; }));
}

int CSplitterWnd::GetColumnCount() const
{
    if (!m_panes->sideBySide)
        return 1;
    return int(std::count_if(m_panes->panes.begin(), m_panes->panes.end(), [](const Panes::One& p) { return p.shown; }));
}

void CSplitterWnd::SetColumnInfo(int column, int ideal, int minimum)
{
    if (m_panes->sideBySide)
        SetInfo(IndexOf(0, column), ideal, minimum);
}

void CSplitterWnd::GetColumnInfo(int column, int& current, int& minimum) const
{
    current = -1;
    minimum = 0;
    if (m_panes->sideBySide)
        GetInfo(IndexOf(0, column), current, minimum);
}

void CSplitterWnd::SetRowInfo(int row, int ideal, int minimum)
{
    if (!m_panes->sideBySide)
        SetInfo(IndexOf(row, 0), ideal, minimum);
}

void CSplitterWnd::GetRowInfo(int row, int& current, int& minimum) const
{
    current = -1;
    minimum = 0;
    if (!m_panes->sideBySide)
        GetInfo(IndexOf(row, 0), current, minimum);
}

void CSplitterWnd::SetInfo(int index, int ideal, int minimum)
{
    if (index < 0)
        return;
    Panes::One& pane = m_panes->panes[size_t(index)];
    // A new ideal size waits for the next RecalcLayout, while the minimum binds an existing widget
    // at once. Negative values become 0.
    pane.ideal = std::max(0, ideal);
    pane.minimum = std::max(0, minimum);
    if (QWidget* widget = pane.outer) {
        if (m_panes->sideBySide)
            widget->setMinimumWidth(pane.minimum);
        else
            widget->setMinimumHeight(pane.minimum);
    }
}

void CSplitterWnd::GetInfo(int index, int& current, int& minimum) const
{
    if (index < 0)
        return;
    const Panes::One& pane = m_panes->panes[size_t(index)];
    current = pane.current >= 0 ? pane.current : pane.ideal;
    minimum = pane.minimum;
}

void CSplitterWnd::RecalcLayout()
{
    CSplitterWidget* splitter = Splitter(*this);
    if (!splitter)
        return;
    QList<int> sizes;
    for (const Panes::One& pane : m_panes->panes) {
        // setSizes matches the list to the splitter's widgets by position, so a hidden pane needs
        // its entry of 0 and an empty slot must have none. Ideals of 100 and 40 with a minimum of
        // 60 on the second pane give 100 and 60.
        if (pane.window)
            sizes.append(pane.shown ? std::max(pane.ideal, pane.minimum) : 0);
    }
    // The splitter learns of panes hidden or shown again before it sizes them.
    splitter->refresh();
    splitter->setSizes(sizes);
    if (splitter->isVisible())
        TakeSizes();
}

void CSplitterWnd::TakeSizes()
{
    const CSplitterWidget* splitter = Splitter(*this);
    // While the splitter is invisible the recorded sizes stay as they are, so GetInfo answers with
    // the ideal size until the first real layout.
    if (!splitter || !splitter->isVisible())
        return;
    const QList<int> sizes = splitter->sizes();
    // Not laid out yet.
    if (std::accumulate(sizes.begin(), sizes.end(), 0) <= 0)
        return;
    int at = 0;
    for (Panes::One& pane : m_panes->panes) {
        if (!pane.window)
            continue;
        // A hidden pane keeps the size it last had but still uses up a position, because the
        // splitter reports an entry for it. With the middle of three panes hidden, sizes of 80, 0
        // and 120 update the first to 80 and the third to 120.
        if (pane.shown && at < sizes.size())
            pane.current = sizes[at];
        ++at;
    }
}

void CSplitterWnd::ShowPane(int index, bool show)
{
    if (index < 0 || index >= int(m_panes->panes.size()))
        return;
    Panes::One& pane = m_panes->panes[size_t(index)];
    // The flag also steers RecalcLayout and the row and column counts; the ideal size is
    // untouched, so the pane can get it back later.
    pane.shown = show;
    if (QWidget* widget = pane.outer)
        widget->setVisible(show);
}

bool CSplitterWnd::IsPaneShown(int index) const
{
    return index >= 0 && index < int(m_panes->panes.size()) && m_panes->panes[size_t(index)].shown;
}

void CSplitterWnd::SetActivePane(int row, int column)
{
    const int index = IndexOf(row, column);
    // A pair outside the split clears the active pane. A valid slot without a window still becomes
    // the active one, but the focus does not move.
    m_panes->active = index;
    if (CWnd* pane = index < 0 ? nullptr : m_panes->panes[size_t(index)].window.get())
        pane->SetFocus();
}

void CSplitterWnd::GetActivePane(int& row, int& column) const
{
    const int index = m_panes->active;
    // Active index 2 reads back as (0, 2) in a row and as (2, 0) in a column; with no active pane
    // both are -1.
    row = m_panes->sideBySide ? (index < 0 ? -1 : 0) : index;
    column = m_panes->sideBySide ? index : (index < 0 ? -1 : 0);
}
