#include "platform/widgets/Dialog.h"

#include "platform/widgets/DataExchange.h"
#include "platform/widgets/DialogWidget.h"
#include "platform/widgets/FormResource.h"
#include "platform/widgets/HandlerGuard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

namespace {

// Static texts that notify clicks ("notify" property, which may change while
// the dialog runs) send their id as a command, as a button does.
struct CClickRelay : QObject {
    explicit CClickRelay(std::function<void(UINT)> send) : m_send(std::move(send)) {}

    // The release is used up, as a notifying static's is: a filter installed
    // on the label while the command ran (a first GetDlgItem of it) would
    // otherwise move this one along the label's filters and have the release
    // filtered, and the command run, again.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonRelease ||
            static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton || !watched->property("notify").toBool())
            return false;
        m_send(WidgetControlId(static_cast<QWidget*>(watched)));
        return true;
    }

    std::function<void(UINT)> m_send;
};

}  // namespace

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parent(parent) {}

CDialog::~CDialog() = default;

bool CDialog::MakeWindow(CWnd* parent)
{
    if (parent)
        m_parent = parent;
    QWidget* parentWidget = m_parent ? m_parent->GetWidget() : QApplication::activeWindow();
    QWidget* form = LoadFormResource(FormKind::dialog, m_templateId, parentWidget);
    if (!form)
        return false;
    Attach(form, true);
    // A dialog hears the pointer over its surface without a button held too.
    form->setMouseTracking(true);
    if (auto* dialog = dynamic_cast<CDialogWidget*>(form)) {
        // A window under a disabled owner (a progress window) still takes input.
        dialog->setEnabled(true);
        dialog->onCancel = [this] {
            RunHandler(HandlerPlace(typeid(*this), "OnCancel").c_str(), [this] { OnCancel(); });
        };
    }
    WireButtons();
    return true;
}

void CDialog::WireButtons()
{
    QWidget* dialog = GetWidget();
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        const UINT id = WidgetControlId(button);
        if (id != 0)
            QObject::connect(button, &QAbstractButton::clicked, dialog, [this, id] { OnCmdMsg(id); });
    }
    auto* relay = new CClickRelay([this](UINT id) { OnCmdMsg(id); });
    relay->setParent(dialog);
    for (QLabel* label : dialog->findChildren<QLabel*>())
        label->installEventFilter(relay);
}

void CDialog::RunOnInitDialog()
{
    RunHandler(HandlerPlace(typeid(*this), "OnInitDialog").c_str(), [this] { OnInitDialog(); });
}

int CDialog::DoModal()
{
    if (!MakeWindow(nullptr))
        return -1;
    m_result = IDCANCEL;
    m_ended = false;
    RunOnInitDialog();
    if (auto* dialog = qobject_cast<QDialog*>(GetWidget()); dialog && !m_ended)
        dialog->exec();
    delete Detach();
    return m_result;
}

bool CDialog::Create(CWnd* parent)
{
    if (!MakeWindow(parent))
        return false;
    RunOnInitDialog();
    GetWidget()->show();
    return true;
}

bool CDialog::CreateChildForm(CWnd& parent)
{
    if (!MakeWindow(&parent))
        return false;
    // Its size is the place it is given, not the template's.
    QWidget* form = GetWidget();
    form->setWindowFlags(Qt::Widget);
    form->setMinimumSize(0, 0);
    form->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    RunOnInitDialog();
    return true;
}

void CDialog::AllowResize()
{
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    widget->setMinimumSize(widget->size());
    widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (auto* dialog = qobject_cast<QDialog*>(widget))
        dialog->setSizeGripEnabled(true);
}

void CDialog::EndDialog(int result)
{
    m_result = result;
    m_ended = true;
    if (auto* dialog = qobject_cast<QDialog*>(GetWidget()))
        dialog->done(result);
    else if (QWidget* widget = GetWidget())
        widget->hide();
}

bool CDialog::UpdateData(bool saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    RunHandler(HandlerPlace(typeid(*this), "DoDataExchange").c_str(), [&] { DoDataExchange(&exchange); }, false);
    return !exchange.m_bFailed;
}

bool CDialog::OnCmdMsg(UINT id)
{
    if (CWnd::OnCmdMsg(id))
        return true;
    if (id == IDOK)
        RunHandler(HandlerPlace(typeid(*this), "OnOK").c_str(), [this] { OnOK(); });
    else if (id == IDCANCEL)
        RunHandler(HandlerPlace(typeid(*this), "OnCancel").c_str(), [this] { OnCancel(); });
    return id == IDOK || id == IDCANCEL;
}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::OnOK()
{
    if (UpdateData(true))
        EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange*) {}
