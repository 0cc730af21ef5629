/*
 * Translates a numbered window part into the matching colour of the application's palette. The
 * palette is fetched at each call, so a changed theme shows in the next answer and callers that
 * keep a colour have to ask again.
 */
#include "platform/widgets/SystemColors.h"

#include <QApplication>
#include <QPalette>

COLORREF GetSysColor(int part)
{
    const QPalette palette = QApplication::palette();
    QColor color;
    switch (part) {
    case COLOR_WINDOW: color = palette.color(QPalette::Base); break;
    case COLOR_HIGHLIGHT: color = palette.color(QPalette::Highlight); break;
    case COLOR_HIGHLIGHTTEXT: color = palette.color(QPalette::HighlightedText); break;
    case COLOR_WINDOWTEXT: color = palette.color(QPalette::Text); break;
    case COLOR_BTNFACE: color = palette.color(QPalette::Button); break;
    case COLOR_BTNSHADOW: color = palette.color(QPalette::Mid); break;
    // The only entry read from the disabled group; the others use the palette's current group.
    case COLOR_GRAYTEXT: color = palette.color(QPalette::Disabled, QPalette::Text); break;
    case COLOR_BTNTEXT: color = palette.color(QPalette::ButtonText); break;
    case COLOR_BTNHIGHLIGHT: color = palette.color(QPalette::Light); break;
    case COLOR_3DDKSHADOW: color = palette.color(QPalette::Shadow); break;
    case COLOR_3DLIGHT: color = palette.color(QPalette::Midlight); break;
    default: return RgbColor(0, 0, 0);
    }
    // Only red, green and blue are passed on; the palette's alpha is dropped.
    return RgbColor(uint8_t(color.red()), uint8_t(color.green()), uint8_t(color.blue()));
}
