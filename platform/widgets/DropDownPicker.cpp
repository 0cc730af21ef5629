/*
 * Shows a frameless modal dialog filled by one combo box whose list opens at once, and turns the
 * way that list closes into the result. A pick sets the flag, writes the text and accepts; a
 * closed list without a pick rejects.
 */
#include "platform/widgets/DropDownPicker.h"

#include "platform/widgets/QtText.h"
#include "platform/widgets/Wnd.h"

#include <QComboBox>
#include <QDialog>
#include <QTimer>

namespace {

// Closing the list without a pick cancels the picker.
class PickerCombo : public QComboBox {
public:
    PickerCombo(QDialog& dialog) : QComboBox(&dialog), m_dialog(dialog) {}

    bool picked = false;

protected:
    void hidePopup() override
    {
        QComboBox::hidePopup();
        // Qt hides the list before it emits activated, so the check waits for the next event loop
        // turn, when a pick has had time to set the flag.
        if (!picked)
            QTimer::singleShot(0, &m_dialog, [this] {
                if (!picked)
                    m_dialog.reject();
            });
    }

private:
    QDialog& m_dialog;
};

}  // namespace

bool PickFromDropDown(CWnd* owner, const CRect& screenRect, const std::vector<CString>& texts, CString& text)
{
    QDialog dialog(owner ? owner->GetWidget() : nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    dialog.setModal(true);
    dialog.setGeometry(screenRect.left, screenRect.top, screenRect.Width(), screenRect.Height());
    auto* combo = new PickerCombo(dialog);
    combo->setGeometry(0, 0, screenRect.Width(), screenRect.Height());
    for (const CString& entry : texts)
        combo->addItem(ToQString(entry));
    // The match ignores case; a text not in the list gives index -1, which leaves nothing chosen.
    combo->setCurrentIndex(combo->findText(ToQString(text), Qt::MatchFixedString));
    QObject::connect(combo, &QComboBox::activated, &dialog, [&, combo](int index) {
        combo->picked = true;
        text = ToCString(combo->itemText(index));
        dialog.accept();
    });
    // Runs once exec has started its event loop, so the list opens over a combo already on screen.
    QTimer::singleShot(0, combo, [combo] { combo->showPopup(); });
    return dialog.exec() == QDialog::Accepted;
}
