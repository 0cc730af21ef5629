/*
 * Lays a line edit over a list's rows and offers its Tab, Enter, Escape, Up and Down presses to
 * the owner before Qt acts on them. A press goes from CellLineEdit::event through CCellEditAccess
 * to the virtual OnEditKey, and one not taken goes on to QLineEdit. Create has to come before the
 * setters, which look the widget up at each call and do nothing without one.
 */
#include "platform/widgets/CellEdit.h"

#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/ListCtrl.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

#include <optional>

// A friend of CCellEdit, so that the line edit, which does not derive from it, can reach the
// protected OnEditKey.
struct CCellEditAccess {
    static bool Key(CCellEdit& edit, CellEditKey key)
    {
        // Starts false, so a handler that ends without an answer leaves the key to the line edit.
        bool taken = false;
        RunHandler(HandlerPlace(typeid(edit), "OnEditKey").c_str(), [&] { taken = edit.OnEditKey(key); }, false);
        return taken;
    }
};

namespace {

std::optional<CellEditKey> EditKey(int key)
{
    switch (key) {
    case Qt::Key_Tab: return CellEditKey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return CellEditKey::Enter;
    case Qt::Key_Escape: return CellEditKey::Escape;
    case Qt::Key_Up: return CellEditKey::Up;
    case Qt::Key_Down: return CellEditKey::Down;
    default: return std::nullopt;
    }
}

// Takes the keys before the focus chain and the line edit see them.
class CellLineEdit : public QLineEdit {
public:
    CellLineEdit(CCellEdit& owner, QWidget* parent) : QLineEdit(parent), m_owner(owner) {}

protected:
    // Caught here and not in keyPressEvent, because QWidget::event turns Tab into a focus change
    // before keyPressEvent would see it.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const std::optional<CellEditKey> editKey = EditKey(key->key());
            if (editKey && key->modifiers() == Qt::NoModifier && CCellEditAccess::Key(m_owner, *editKey))
                return true;
        }
        return QLineEdit::event(event);
    }

private:
    CCellEdit& m_owner;
};

// Letters typed become capitals.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        // The input is changed in place and the line edit takes over the changed text; nothing is
        // refused.
        input = input.toUpper();
        return Acceptable;
    }
};

QLineEdit* Line(const CWnd& wnd) { return qobject_cast<QLineEdit*>(wnd.GetWidget()); }

}  // namespace

bool CCellEdit::Create(CListCtrl& list, int format)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(list.GetWidget());
    if (!area)
        return false;
    DestroyWindow();
    auto* line = new CellLineEdit(*this, area->viewport());
    line->setFrame(true);
    line->setAlignment((format == LVCFMT_RIGHT    ? Qt::AlignRight
                        : format == LVCFMT_CENTER ? Qt::AlignHCenter
                                                  : Qt::AlignLeft) |
                       Qt::AlignVCenter);
    // A placeholder size; the edit stays hidden until it is placed over a cell and shown.
    line->setGeometry(0, 0, 1, 1);
    line->hide();
    m_format = format;
    Attach(line, true);
    return true;
}

void CCellEdit::SetLimitText(int limit)
{
    // Zero or less puts back QLineEdit's default length, which lifts a limit set earlier.
    if (QLineEdit* line = Line(*this))
        line->setMaxLength(limit > 0 ? limit : 32767);
}

void CCellEdit::SetUpperCase(bool upper)
{
    QLineEdit* line = Line(*this);
    if (!line)
        return;
    // setValidator does not delete the validator it replaces, so without this each call would
    // leave one more behind until the line edit goes.
    delete line->validator();
    line->setValidator(upper ? new UpperCaseValidator(line) : nullptr);
}

void CCellEdit::SetSel(int start, int end)
{
    QLineEdit* line = Line(*this);
    if (!line)
        return;
    // With the text "12.50", start 1 and end -1 give last 5 and a selection of 4 characters.
    const int last = end < 0 ? int(line->text().size()) : end;
    line->setSelection(start, last - start);
}

bool CCellEdit::OnEditKey(CellEditKey) { return false; }
