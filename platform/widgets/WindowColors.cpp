/*
 * Colours a control by changing its Qt palette for the active and inactive groups, and undoes this
 * by giving the widget an empty palette.
 */
#include "platform/widgets/WindowColors.h"

#include "platform/widgets/Wnd.h"

#include <QPalette>
#include <QWidget>

namespace {

QColor ToQColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

}  // namespace

void SetWindowColors(CWnd& window, COLORREF background, COLORREF text)
{
    QWidget* widget = window.GetWidget();
    if (!widget)
        return;
    // Starts from the palette in force, so roles not set below keep their colours.
    QPalette palette = widget->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
            palette.setColor(group, role, ToQColor(background));
        for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            palette.setColor(group, role, ToQColor(text));
    }
    widget->setPalette(palette);
}

void ResetWindowColors(CWnd& window)
{
    // A default palette sets no colour of its own, so the widget inherits again; this drops a
    // SetTextColor colour too.
    if (QWidget* widget = window.GetWidget())
        widget->setPalette(QPalette());
}
