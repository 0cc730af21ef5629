/*
 * Runs Qt's colour dialog modally, turning the COLORREF into a QColor on the way in and back again
 * on acceptance; cancelling leaves the stored colour as it was.
 */
#include "platform/widgets/ColorDialog.h"

#include "platform/widgets/Wnd.h"

#include <QApplication>
#include <QColorDialog>

int CColorDialog::DoModal()
{
    // Without a usable parent the dialog belongs to the active window.
    QWidget* parent = m_parent && m_parent->GetWidget() ? m_parent->GetWidget() : QApplication::activeWindow();
    QColorDialog dialog(QColor(GetRValue(m_color), GetGValue(m_color), GetBValue(m_color)), parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    const QColor chosen = dialog.selectedColor();
    m_color = RgbColor(uint8_t(chosen.red()), uint8_t(chosen.green()), uint8_t(chosen.blue()));
    return IDOK;
}
