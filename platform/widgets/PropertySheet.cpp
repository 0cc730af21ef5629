/*
 * Runs a modal tabbed dialog whose pages get their windows when first visited. DoModal builds an
 * empty slot per page, the buttons and the signal connections, and ShowPage fills a slot and
 * switches to it. A tab click, SetActivePage and the opening all go through ShowPage, which first
 * asks the page being left. The tab widget's "shown" property remembers the last accepted index,
 * since Qt has already moved to the new tab when it reports a click. Code that changes tabs itself
 * blocks the signals and then brings "shown" up to date.
 */
#include "platform/widgets/PropertySheet.h"

#include "platform/StringTable.h"
#include "platform/widgets/DialogWidget.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/PropertyPage.h"
#include "platform/widgets/QtText.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Null while the sheet has no window, so callers also use it as the test for whether the sheet is
// on screen.
QTabWidget* Tabs(const CWnd& sheet)
{
    return sheet.GetWidget() ? sheet.GetWidget()->findChild<QTabWidget*>() : nullptr;
}

// Runs a page's handler guarded; a handler that threw answers false.
bool AskPage(CPropertyPage& page, const char* method, const std::function<bool()>& handler)
{
    bool answer = false;
    RunHandler(HandlerPlace(typeid(page), method).c_str(), [&] { answer = handler(); }, false);
    return answer;
}

}  // namespace

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : m_captionId(captionId), m_parent(parent), m_firstPage(selectPage)
{
}

CPropertySheet::~CPropertySheet()
{
    // A page may live longer than its sheet and must not keep a pointer to it.
    for (CPropertyPage* page : m_pages)
        page->m_sheet = nullptr;
}

void CPropertySheet::AddPage(CPropertyPage& page)
{
    page.m_sheet = this;
    m_pages.push_back(&page);
    if (QTabWidget* tabs = Tabs(*this))
        AddTab(*tabs, page);
}

void CPropertySheet::AddTab(QTabWidget& tabs, const CPropertyPage& page)
{
    // The first tab put into an empty tab widget becomes current and emits currentChanged, which
    // would start ShowPage from here.
    const QSignalBlocker quiet(&tabs);
    auto* slot = new QWidget(&tabs);
    auto* slotLayout = new QVBoxLayout(slot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    tabs.addTab(slot, ToQString(page.GetCaption()));
}

// An index out of range does nothing. While the sheet is shown, the form goes before its slot: the
// slot is the form's parent and would delete it while the page still pointed to it.
void CPropertySheet::RemovePage(int index)
{
    CPropertyPage* page = GetPage(index);
    if (!page)
        return;
    if (QTabWidget* tabs = Tabs(*this)) {
        // Removing the current tab makes Qt choose another, and the signal for that would ask the
        // page that is going whether it may be left.
        const QSignalBlocker quiet(tabs);
        QWidget* slot = tabs->widget(index);
        tabs->removeTab(index);
        if (page->IsWindow())
            delete page->Detach();
        delete slot;
        // Tabs behind the removed one move down: with tab 2 shown, removing tab 0 makes the
        // current index 1.
        tabs->setProperty("shown", tabs->currentIndex());
    }
    page->m_sheet = nullptr;
    page->m_modified = false;
    m_pages.erase(m_pages.begin() + index);
}

void CPropertySheet::RemovePage(const CPropertyPage& page)
{
    std::erase(m_pages, &page);
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[size_t(index)] : nullptr;
}

int CPropertySheet::GetActiveIndex() const
{
    const QTabWidget* tabs = Tabs(*this);
    return tabs ? tabs->currentIndex() : int(m_firstPage);
}

// Before the sheet has a window the index is just stored for DoModal. With three pages, 7 is
// stored and answers false, and -1 is stored as 0 and answers false.
bool CPropertySheet::SetActivePage(int index)
{
    if (!Tabs(*this)) {
        m_firstPage = UINT(std::max(index, 0));
        return index >= 0 && index < GetPageCount();
    }
    const int shown = Tabs(*this)->property("shown").toInt();
    if (!ShowPage(index, shown))
        return false;
    Tabs(*this)->setProperty("shown", index);
    return true;
}

// Nothing changes on screen until the old page has agreed and the new one has its window, so a
// false return leaves the old tab in place for callers that switch by index. A from of -1 names no
// page, and nobody is asked.
bool CPropertySheet::ShowPage(int index, int from)
{
    QTabWidget* tabs = Tabs(*this);
    CPropertyPage* page = GetPage(index);
    if (!tabs || !page)
        return false;
    CPropertyPage* current = GetPage(from);
    if (current && current != page && current->IsWindow() &&
        !AskPage(*current, "OnKillActive", [current] { return current->OnKillActive(); }))
        return false;
    if (!page->IsWindow()) {
        if (!page->MakeWindow(&m_pageHost))
            return false;
        QWidget* form = page->GetWidget();
        // The form is made as a dialog; with plain widget flags it sits inside the slot instead of
        // being a window of its own.
        form->setWindowFlags(Qt::Widget);
        auto* slot = tabs->widget(index);
        slot->layout()->addWidget(form);
        // A dialog form made a child stays hidden until shown.
        form->show();
        // Runs once per window, after the form is in its slot and shown.
        page->RunOnInitDialog();
    }
    {
        // Without the block this switch would come back through the currentChanged handler into
        // ShowPage.
        const QSignalBlocker quiet(tabs);
        tabs->setCurrentIndex(index);
    }
    // The answer is not used: the page stays shown even when OnSetActive refuses or throws.
    AskPage(*page, "OnSetActive", [page] { return page->OnSetActive(); });
    return true;
}

int CPropertySheet::DoModal()
{
    QWidget* parent = m_parent && m_parent->GetWidget() ? m_parent->GetWidget() : QApplication::activeWindow();
    auto* dialog = new CDialogWidget(parent);
    dialog->setWindowTitle(ToQString(LoadResString(m_captionId)));
    auto* layout = new QVBoxLayout(dialog);
    auto* tabs = new QTabWidget(dialog);
    tabs->setProperty("ctrlId", 0x3020);
    layout->addWidget(tabs);
    for (CPropertyPage* page : m_pages)
        AddTab(*tabs, *page);
    auto* buttons = new QDialogButtonBox(dialog);
    const struct {
        QDialogButtonBox::StandardButton button;
        UINT id;
    } kButtons[] = {{QDialogButtonBox::Ok, IDOK}, {QDialogButtonBox::Cancel, IDCANCEL},
                    {QDialogButtonBox::Apply, ID_APPLY_NOW}, {QDialogButtonBox::Help, IDHELP}};
    for (const auto& b : kButtons)
        buttons->addButton(b.button)->setProperty("ctrlId", b.id);
    layout->addWidget(buttons);
    Attach(dialog, true);
    // The host does not own the tab widget, which is a child of the dialog and goes with it.
    m_pageHost.Attach(tabs, false);
    dialog->onCancel = [this] { OnCancel(); };
    QObject::connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, dialog, [this] { OnOK(); });
    QObject::connect(buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, dialog, [this] { OnCancel(); });
    QObject::connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, dialog, [this] { ApplyAll(); });
    QObject::connect(buttons->button(QDialogButtonBox::Help), &QPushButton::clicked, dialog, [this] { OnCmdMsg(IDHELP); });
    // The tab has already changed here. With 0 shown and 2 clicked, a refusal by page 0 sets the
    // tab back to 0, silently so that the handler does not run again.
    QObject::connect(tabs, &QTabWidget::currentChanged, dialog, [this, tabs](int index) {
        const int previous = tabs->property("shown").toInt();
        if (!ShowPage(index, previous)) {
            const QSignalBlocker quiet(tabs);
            tabs->setCurrentIndex(previous);
        }
        tabs->setProperty("shown", tabs->currentIndex());
    });
    // Stands unless OnOK gets through, so a dialog closed in another way counts as cancelled.
    m_result = IDCANCEL;
    RunHandler(HandlerPlace(typeid(*this), "OnInitDialog").c_str(), [this] { OnInitDialog(); });
    // A start index past the end falls back to page 0.
    ShowPage(int(m_firstPage) < GetPageCount() ? int(m_firstPage) : 0, -1);
    tabs->setProperty("shown", tabs->currentIndex());
    UpdateApplyButton();
    dialog->exec();
    // The host and the pages let go of their widgets before the dialog is deleted, because it
    // deletes all its children. The pages can then be used in another DoModal.
    m_pageHost.Detach();
    for (CPropertyPage* page : m_pages)
        page->Detach();
    delete Detach();
    return m_result;
}

bool CPropertySheet::OnInitDialog() { return true; }

void CPropertySheet::UpdateApplyButton()
{
    QWidget* dialog = GetWidget();
    auto* buttons = dialog ? dialog->findChild<QDialogButtonBox*>() : nullptr;
    if (!buttons)
        return;
    bool modified = false;
    for (const CPropertyPage* page : m_pages)
        modified = modified || page->IsModified();
    buttons->button(QDialogButtonBox::Apply)->setEnabled(modified);
}

// The current page is asked to give up its values before any page applies. Pages without a window
// are skipped. The first refusal stops the loop, and pages before it have already applied: if page
// 1 refuses, page 0 has taken effect and page 2 is not asked.
bool CPropertySheet::ApplyAll()
{
    CPropertyPage* current = GetPage(GetActiveIndex());
    if (current && current->IsWindow() && !AskPage(*current, "OnKillActive", [current] { return current->OnKillActive(); }))
        return false;
    for (CPropertyPage* page : m_pages) {
        if (page->IsWindow() && !AskPage(*page, "OnApply", [page] { return page->OnApply(); }))
            return false;
    }
    UpdateApplyButton();
    return true;
}

// The dialog stays open when a page refuses.
void CPropertySheet::OnOK()
{
    if (!ApplyAll())
        return;
    m_result = IDOK;
    if (auto* dialog = qobject_cast<QDialog*>(GetWidget()))
        dialog->done(IDOK);
}

void CPropertySheet::OnCancel()
{
    for (CPropertyPage* page : m_pages) {
        if (page->IsWindow())
            AskPage(*page, "OnReset", [page] {
                page->OnReset();
                return true;
            });
    }
    m_result = IDCANCEL;
    if (auto* dialog = qobject_cast<QDialog*>(GetWidget()))
        dialog->done(IDCANCEL);
}
