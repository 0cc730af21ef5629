#pragma once

#include "platform/ColorRef.h"

class CWnd;

// Picks a colour, starting from the given one.
class CColorDialog {
public:
    explicit CColorDialog(COLORREF initial = 0, CWnd* parent = nullptr) : m_color(initial), m_parent(parent) {}

    // IDOK or IDCANCEL.
    int DoModal();
    COLORREF GetColor() const { return m_color; }

private:
    COLORREF m_color;
    CWnd* m_parent;
};
