/*
 * Moves values between a dialog's controls and its fields, in the direction m_bSaveAndValidate
 * gives. Each function finds its control through PrepareCtrl, then either reads it into the
 * caller's variable or writes the variable to it. m_bFailed is the state they share: a missing
 * control or a refused value sets it, and the value functions called later in that pass return
 * without touching their variable or control. The number versions go through the string version of
 * DDX_Text and parse what it brings back.
 */
#include "platform/widgets/DataExchange.h"

#include "platform/Reporter.h"
#include "platform/widgets/Dialog.h"
#include "platform/widgets/QtText.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <charconv>
#include <cmath>

namespace {

// Kinds not tried here give an empty text; a combo gives its current text whether or not it can be
// edited.
CString ControlText(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return ToCString(edit->text());
    if (auto* text = qobject_cast<QPlainTextEdit*>(control))
        return ToCString(text->toPlainText());
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return ToCString(combo->currentText());
    if (auto* label = qobject_cast<QLabel*>(control))
        return ToCString(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return ToCString(button->text());
    return CString();
}

// A combo that is not editable matches no branch and stays as it is, as does a control of any
// other kind.
void SetControlText(QWidget* control, const CString& value)
{
    const QString text = ToQString(value);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->setPlainText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable())
        combo->setEditText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
}

// The radio buttons of the group whose first button is `first`.
QList<QAbstractButton*> RadioGroup(QAbstractButton* first)
{
    // A button group decides membership when there is one; otherwise the radio buttons directly
    // under the same parent count as the group.
    if (QButtonGroup* group = first->group())
        return group->buttons();
    QList<QAbstractButton*> buttons;
    for (QRadioButton* radio : first->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        buttons.push_back(radio);
    return buttons;
}

}  // namespace

// A missing control fails the pass without a message, when loading as well as when saving.
QWidget* CDataExchange::PrepareCtrl(UINT id)
{
    QWidget* control = m_pDlgWnd ? m_pDlgWnd->FindControl(id) : nullptr;
    if (!control)
        m_bFailed = true;
    return control;
}

void CDataExchange::Fail(QWidget* control, const char* message)
{
    // Only the first failure of a pass shows a message.
    if (!m_bFailed)
        AfxMessageBox(message, MessageKind::Warning);
    m_bFailed = true;
    if (control)
        control->setFocus();
}

void DDX_Text(CDataExchange* pDX, UINT id, CString& value)
{
    QWidget* control = pDX->PrepareCtrl(id);
    if (!control || pDX->m_bFailed)
        return;
    if (pDX->m_bSaveAndValidate)
        value = ControlText(control);
    else
        SetControlText(control, value);
}

// When saving, the formatted text is replaced by the control's before it is parsed; when loading,
// it is what the control receives.
void DDX_Text(CDataExchange* pDX, UINT id, int& value)
{
    CString text = CString::Formatted("%d", value);
    DDX_Text(pDX, id, text);
    if (!pDX->m_bSaveAndValidate || pDX->m_bFailed)
        return;
    text.Trim();
    int parsed = 0;
    // The number must fill the whole trimmed text: for "12x" parsing stops at the x, so end is
    // short of the text's end and the entry is refused. An out-of-range number is refused through
    // error. In both cases value stays as it was.
    const auto [end, error] = std::from_chars(text.c_str(), text.c_str() + text.GetLength(), parsed);
    if (text.IsEmpty() || error != std::errc() || end != text.c_str() + text.GetLength())
        pDX->Fail(pDX->PrepareCtrl(id), "Please enter an integer.");
    else
        value = parsed;
}

void DDX_Text(CDataExchange* pDX, UINT id, double& value)
{
    CString text = CString::Formatted("%.15g", value);
    DDX_Text(pDX, id, text);
    if (!pDX->m_bSaveAndValidate || pDX->m_bFailed)
        return;
    text.Trim();
    double parsed = 0;
    // Parsing ignores the locale, so "1,5" stops at the comma and is refused, while "1e3" gives
    // 1000. The isfinite test is needed because from_chars also accepts "inf" and "nan".
    const auto [end, error] = std::from_chars(text.c_str(), text.c_str() + text.GetLength(), parsed);
    if (text.IsEmpty() || error != std::errc() || end != text.c_str() + text.GetLength() || !std::isfinite(parsed))
        pDX->Fail(pDX->PrepareCtrl(id), "Please enter a number.");
    else
        value = parsed;
}

void DDX_Check(CDataExchange* pDX, UINT id, int& value)
{
    auto* button = qobject_cast<QAbstractButton*>(pDX->PrepareCtrl(id));
    if (!button || pDX->m_bFailed)
        return;
    auto* box = qobject_cast<QCheckBox*>(button);
    // The partial state is tested first because isChecked() is also true for a partially checked
    // box. On loading, values other than 1 and 2 uncheck the button, and so does 2 on a button
    // that is not a check box.
    if (pDX->m_bSaveAndValidate)
        value = box && box->checkState() == Qt::PartiallyChecked ? 2 : button->isChecked() ? 1 : 0;
    else if (box && value == 2)
        box->setCheckState(Qt::PartiallyChecked);
    else
        button->setChecked(value == 1);
}

void DDX_Radio(CDataExchange* pDX, UINT id, int& value)
{
    auto* first = qobject_cast<QAbstractButton*>(pDX->PrepareCtrl(id));
    if (!first || pDX->m_bFailed)
        return;
    const QList<QAbstractButton*> group = RadioGroup(first);
    if (pDX->m_bSaveAndValidate) {
        // Stays -1 when no button of the group is checked.
        value = -1;
        for (int i = 0; i < group.size(); ++i) {
            if (group[i]->isChecked())
                value = i;
        }
        return;
    }
    for (int i = 0; i < group.size(); ++i)
        group[i]->setChecked(i == value);
}

void DDX_CBIndex(CDataExchange* pDX, UINT id, int& value)
{
    auto* combo = qobject_cast<QComboBox*>(pDX->PrepareCtrl(id));
    if (!combo || pDX->m_bFailed)
        return;
    if (pDX->m_bSaveAndValidate)
        value = combo->currentIndex();
    else
        combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
}

void DDX_CBString(CDataExchange* pDX, UINT id, CString& value)
{
    auto* combo = qobject_cast<QComboBox*>(pDX->PrepareCtrl(id));
    if (!combo || pDX->m_bFailed)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = ToCString(combo->currentText());
        return;
    }
    // The whole text must match but letter case does not count, so "red" selects an entry "Red".
    // Without a match, a combo that is not editable keeps its selection.
    const int index = combo->findText(ToQString(value), Qt::MatchFixedString);
    if (index >= 0)
        combo->setCurrentIndex(index);
    else if (combo->isEditable())
        combo->setEditText(ToQString(value));
}

void DDX_Control(CDataExchange* pDX, UINT id, CWnd& control)
{
    // An object that already has its window is left alone, so repeated passes in either direction
    // do not attach it again.
    if (control.IsWindow())
        return;
    QWidget* widget = pDX->PrepareCtrl(id);
    if (widget)
        control.Attach(widget, false);
}
