#include "platform/widgets/MDIFrameWnd.h"

#include "platform/widgets/CommandActions.h"
#include "platform/widgets/CommandDispatcher.h"
#include "platform/widgets/Document.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/MDIChildWnd.h"
#include "platform/widgets/QtText.h"
#include "platform/widgets/View.h"
#include "platform/widgets/WinApp.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>

namespace {

// Opens the local files dropped on the window.
struct CDropFilter : QObject {
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::DragEnter) {
            auto* enter = static_cast<QDragEnterEvent*>(event);
            if (enter->mimeData()->hasUrls())
                enter->acceptProposedAction();
            return true;
        }
        if (event->type() != QEvent::Drop)
            return false;
        const QList<QUrl> urls = static_cast<QDropEvent*>(event)->mimeData()->urls();
        for (const QUrl& url : urls) {
            if (url.isLocalFile() && AfxGetApp())
                AfxGetApp()->OpenDocumentFile(ToCString(url.toLocalFile()));
        }
        return true;
    }
};

}  // namespace

// The main window's widget: its context menu, over the menu bar or any
// toolbar, is the toolbars' menu of the frame.
class CFrameWidget : public QMainWindow {
public:
    explicit CFrameWidget(CMDIFrameWnd& frame) : m_frame(frame) {}

    QMenu* createPopupMenu() override
    {
        auto* menu = new QMenu(this);
        for (QToolBar* bar : findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
            auto* toolBar = dynamic_cast<CToolBar*>(FindWnd(bar));
            if (!toolBar)
                continue;
            QAction* item = menu->addAction(bar->windowTitle());
            item->setCheckable(true);
            item->setChecked(m_frame.IsToolBarChecked(*toolBar));
            QObject::connect(item, &QAction::triggered, this, [this, bar] {
                if (auto* chosen = dynamic_cast<CToolBar*>(FindWnd(bar)))
                    m_frame.OnToolBarChosen(*chosen);
            });
        }
        return menu;
    }

    // A disabled button takes its right clicks away from its bar; the bar's
    // menu comes up for them all the same.
    void WatchButtons(QToolBar& bar)
    {
        for (QToolButton* button : bar.findChildren<QToolButton*>())
            button->installEventFilter(this);
    }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        bool overBars = false;
        for (QWidget* w = childAt(event->pos()); w && w != this; w = w->parentWidget())
            overBars = overBars || qobject_cast<QToolBar*>(w) || w == menuWidget();
        if (!overBars) {
            event->ignore();
            return;
        }
        ShowBarsMenu(event->globalPos());
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* button = qobject_cast<QToolButton*>(watched);
        if (!button || button->isEnabled() || event->type() != QEvent::MouseButtonPress ||
            static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
            return false;
        ShowBarsMenu(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }

private:
    void ShowBarsMenu(QPoint screenPoint)
    {
        const std::unique_ptr<QMenu> menu(createPopupMenu());
        menu->exec(screenPoint);
    }

    CMDIFrameWnd& m_frame;
};

struct CMDIFrameWnd::Impl {
    explicit Impl(CMDIFrameWnd& frame) : commands(frame) {}

    QPointer<QMdiArea> area;
    QVBoxLayout* centralLayout = nullptr;
    QStackedWidget* menus = nullptr;
    std::map<UINT, QMenuBar*> menuBars;
    UINT ownMenu = 0;
    CWnd documentArea;
    CDropFilter dropFilter;
    CCommandDispatcher commands;
    // The bars hidden for a window in place of a view, while one shows.
    std::vector<QPointer<QWidget>> barsHiddenForReplacement;
    bool replacementShown = false;
};

CMDIFrameWnd::CMDIFrameWnd() : m_impl(std::make_unique<Impl>(*this)) {}

CMDIFrameWnd::~CMDIFrameWnd()
{
    // The area still signals while the window goes; nobody is left to hear it.
    if (m_impl->area)
        QObject::disconnect(m_impl->area, nullptr, nullptr, nullptr);
    // Nor may the frames going with it reach back.
    for (CMDIChildWnd* child : GetChildFrames())
        child->m_mainFrame = nullptr;
}

bool CMDIFrameWnd::LoadFrame(UINT resourceId)
{
    auto window = std::make_unique<CFrameWidget>(*this);
    window->setObjectName(QStringLiteral("MainFrame"));
    m_impl->menus = new QStackedWidget(window.get());
    window->setMenuWidget(m_impl->menus);
    auto* central = new QWidget(window.get());
    m_impl->centralLayout = new QVBoxLayout(central);
    m_impl->centralLayout->setContentsMargins(0, 0, 0, 0);
    m_impl->centralLayout->setSpacing(0);
    m_impl->area = new QMdiArea(central);
    m_impl->area->setProperty("ctrlId", 0xE900);
    m_impl->centralLayout->addWidget(m_impl->area, 1);
    window->setCentralWidget(central);
    m_impl->area->viewport()->setMouseTracking(true);
    m_impl->documentArea.Attach(m_impl->area->viewport(), false);
    Attach(window.release(), true);

    m_impl->ownMenu = resourceId;
    ShowMenu(resourceId);
    if (!m_impl->menuBars.count(resourceId)) {
        delete Detach();
        return false;
    }
    QObject::connect(m_impl->area, &QMdiArea::subWindowActivated, GetWidget(), [this](QMdiSubWindow* sub) {
        // The frames coming and going set up the bars as if none had been hidden.
        RestoreBarsAfterReplacement();
        for (CMDIChildWnd* child : GetChildFrames())
            child->OnMDIActivate(child->GetWidget() == sub);
        CMDIChildWnd* active = MDIGetActive();
        ShowMenu(active ? active->GetMenuResource() : 0);
        OnUpdateFrameTitle(true);
        FollowViewReplacement();
    });
    int created = 0;
    RunHandler(HandlerPlace(typeid(*this), "OnCreate").c_str(), [&] { created = OnCreate(); });
    if (created == -1) {
        delete Detach();
        return false;
    }
    OnUpdateFrameTitle(true);
    return true;
}

CWnd& CMDIFrameWnd::GetDocumentArea() { return m_impl->documentArea; }

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetChildFrames() const
{
    std::vector<CMDIChildWnd*> frames;
    if (!m_impl->area)
        return frames;
    const QList<QMdiSubWindow*> order = m_impl->area->subWindowList(QMdiArea::StackingOrder);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (auto* child = dynamic_cast<CMDIChildWnd*>(FindWnd(*it)))
            frames.push_back(child);
    }
    CMDIChildWnd* active = MDIGetActive();
    if (active && !frames.empty() && frames.front() != active) {
        std::erase(frames, active);
        frames.insert(frames.begin(), active);
    }
    return frames;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const
{
    return m_impl->area ? dynamic_cast<CMDIChildWnd*>(FindWnd(m_impl->area->activeSubWindow())) : nullptr;
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd& child)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(child.GetWidget()))
        m_impl->area->setActiveSubWindow(sub);
}

void CMDIFrameWnd::ShowMenu(UINT resourceId)
{
    const UINT id = resourceId ? resourceId : m_impl->ownMenu;
    QMenuBar*& bar = m_impl->menuBars[id];
    if (!bar) {
        bar = LoadMenuBar(id);
        if (!bar) {
            m_impl->menuBars.erase(id);
            return;
        }
        m_impl->menus->addWidget(bar);
        AddCommandSource(*bar);
        for (QMenu* menu : bar->findChildren<QMenu*>()) {
            QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu] {
                if (AfxGetApp() && AfxGetApp()->GetRecentFileList())
                    AfxGetApp()->GetRecentFileList()->UpdateMenu(*menu);
                for (QAction* action : menu->actions()) {
                    if (ActionCommandId(action) != 0)
                        UpdateAction(*action);
                }
            });
        }
    }
    m_impl->menus->setCurrentWidget(bar);
}

void CMDIFrameWnd::SetDocumentAreaMinimumSize(int width, int height)
{
    if (m_impl->area)
        m_impl->area->setMinimumSize(width, height);
}

void CMDIFrameWnd::SetDocumentAreaBar(CWnd& bar, bool top)
{
    if (QWidget* widget = bar.GetWidget())
        m_impl->centralLayout->insertWidget(top ? 0 : 1, widget);
}

CCommandDispatcher& CMDIFrameWnd::Commands() { return m_impl->commands; }

void CMDIFrameWnd::AddCommandSource(QWidget& source)
{
    const auto send = [this](QAction* action) {
        if (const UINT id = ActionCommandId(action))
            m_impl->commands.Run(id);
    };
    if (auto* bar = qobject_cast<QMenuBar*>(&source))
        QObject::connect(bar, &QMenuBar::triggered, bar, send);
    else if (auto* toolBar = qobject_cast<QToolBar*>(&source)) {
        QObject::connect(toolBar, &QToolBar::actionTriggered, toolBar, send);
        if (auto* window = dynamic_cast<CFrameWidget*>(GetWidget()))
            window->WatchButtons(*toolBar);
    }
}

namespace {

Qt::ToolBarArea AreaOf(DockSide side)
{
    static const Qt::ToolBarArea kAreas[] = {Qt::TopToolBarArea, Qt::BottomToolBarArea, Qt::LeftToolBarArea,
                                             Qt::RightToolBarArea};
    return kAreas[static_cast<int>(side)];
}

}  // namespace

void CMDIFrameWnd::DockToolBar(CToolBar& bar, DockSide side)
{
    auto* window = qobject_cast<QMainWindow*>(GetWidget());
    auto* toolBar = qobject_cast<QToolBar*>(bar.GetWidget());
    if (window && toolBar)
        window->addToolBar(AreaOf(side), toolBar);
}

void CMDIFrameWnd::BreakToolBarRow(DockSide side)
{
    if (auto* window = qobject_cast<QMainWindow*>(GetWidget()))
        window->addToolBarBreak(AreaOf(side));
}

void CMDIFrameWnd::FloatToolBar(CToolBar& bar, CPoint screenPoint)
{
    auto* toolBar = qobject_cast<QToolBar*>(bar.GetWidget());
    if (!toolBar)
        return;
    toolBar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    toolBar->move(screenPoint.x, screenPoint.y);
    toolBar->show();
}

void CMDIFrameWnd::SaveBarState(const char* section) const
{
    const auto* window = qobject_cast<const QMainWindow*>(GetWidget());
    if (!window || !AfxGetApp())
        return;
    // Bars hidden for a preview are kept as the user left them.
    auto& self = const_cast<CMDIFrameWnd&>(*this);
    const bool hidden = m_impl->replacementShown;
    self.RestoreBarsAfterReplacement();
    AfxGetApp()->WriteProfileString(section, "BarState", window->saveState().toBase64().constData());
    if (hidden)
        self.HideBarsForReplacement();
}

bool CMDIFrameWnd::LoadBarState(const char* section)
{
    auto* window = qobject_cast<QMainWindow*>(GetWidget());
    if (!window || !AfxGetApp())
        return false;
    const CString state = AfxGetApp()->GetProfileString(section, "BarState");
    return !state.IsEmpty() && window->restoreState(QByteArray::fromBase64(state.c_str()));
}

void CMDIFrameWnd::DragAcceptFiles(bool accept)
{
    QWidget* window = GetWidget();
    if (!window)
        return;
    window->setAcceptDrops(accept);
    if (accept)
        window->installEventFilter(&m_impl->dropFilter);
    else
        window->removeEventFilter(&m_impl->dropFilter);
}

std::vector<CCmdTarget*> CMDIFrameWnd::CommandRoute() const
{
    std::vector<CCmdTarget*> route;
    if (CMDIChildWnd* child = MDIGetActive())
        route.push_back(child);
    return route;
}

bool CMDIFrameWnd::OnCmdMsg(UINT id)
{
    for (CCmdTarget* target : CommandRoute()) {
        if (target->OnCmdMsg(id))
            return true;
    }
    if (CWnd::OnCmdMsg(id))
        return true;
    return AfxGetApp() && AfxGetApp()->OnCmdMsg(id);
}

bool CMDIFrameWnd::HandlesCommand(UINT id) const
{
    for (const CCmdTarget* target : CommandRoute()) {
        if (target->HandlesCommand(id))
            return true;
    }
    return CWnd::HandlesCommand(id) || (AfxGetApp() && AfxGetApp()->HandlesCommand(id));
}

bool CMDIFrameWnd::OnUpdateCmdUI(CCmdUI& ui)
{
    for (CCmdTarget* target : CommandRoute()) {
        if (target->OnUpdateCmdUI(ui))
            return true;
    }
    if (CWnd::OnUpdateCmdUI(ui))
        return true;
    return AfxGetApp() && AfxGetApp()->OnUpdateCmdUI(ui);
}

void CMDIFrameWnd::UpdateAction(QAction& action)
{
    CCmdUI ui(ActionCommandId(&action));
    if (!m_impl->commands.Find(ui.m_nID)) {
        action.setEnabled(false);
        return;
    }
    if (!OnUpdateCmdUI(ui))
        ui.Enable(HandlesCommand(ui.m_nID));
    action.setEnabled(ui.m_enabled);
    if (ui.m_check >= 0) {
        action.setCheckable(true);
        action.setChecked(ui.m_check == 1);
    }
    if (!ui.m_text.IsEmpty())
        action.setText(ToQString(ui.m_text));
}

void CMDIFrameWnd::UpdateToolBarButtons()
{
    QWidget* window = GetWidget();
    if (!window)
        return;
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        if (!bar->isVisible())
            continue;
        for (QAction* action : bar->actions()) {
            if (ActionCommandId(action) != 0)
                UpdateAction(*action);
        }
    }
}

void CMDIFrameWnd::HideBarsForReplacement()
{
    auto* window = qobject_cast<QMainWindow*>(GetWidget());
    if (!window || m_impl->replacementShown)
        return;
    m_impl->replacementShown = true;
    std::vector<QWidget*> bars{m_impl->menus};
    for (QToolBar* bar : window->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
        bars.push_back(bar);
    for (QWidget* bar : bars) {
        if (bar && !bar->isHidden()) {
            m_impl->barsHiddenForReplacement.emplace_back(bar);
            bar->hide();
        }
    }
}

void CMDIFrameWnd::RestoreBarsAfterReplacement()
{
    m_impl->replacementShown = false;
    for (const QPointer<QWidget>& bar : m_impl->barsHiddenForReplacement) {
        if (bar)
            bar->show();
    }
    m_impl->barsHiddenForReplacement.clear();
}

void CMDIFrameWnd::FollowViewReplacement()
{
    const CMDIChildWnd* active = MDIGetActive();
    if (active && active->GetViewReplacement())
        HideBarsForReplacement();
    else
        RestoreBarsAfterReplacement();
}

void CMDIFrameWnd::OnUpdateFrameTitle(bool addToTitle)
{
    CString title = AfxGetApp() ? AfxGetApp()->GetAppName() : CString();
    const CMDIChildWnd* active = MDIGetActive();
    const CDocument* document = active ? active->GetActiveDocument() : nullptr;
    if (addToTitle && document)
        title += " - " + document->GetTitle();
    SetWindowText(title);
}

void CMDIFrameWnd::OnIdleUpdateCmdUI() { UpdateToolBarButtons(); }

int CMDIFrameWnd::OnCreate() { return 0; }

bool CMDIFrameWnd::IsToolBarChecked(const CToolBar& bar) const { return bar.IsWindowVisible(); }

void CMDIFrameWnd::OnToolBarChosen(CToolBar& bar) { bar.ShowWindow(bar.IsWindowVisible() ? SW_HIDE : SW_SHOW); }

void CMDIFrameWnd::OnClose()
{
    CWinApp* app = AfxGetApp();
    if (app && !app->SaveAllModified())
        return;
    if (app)
        app->CloseAllDocuments();
    DestroyWindow();
    if (app && app->m_pMainWnd == this)
        app->Quit();
}
