/*
 * Paints a button from a frame, a keyed bitmap and a caption, and keeps its own checked flag. The
 * setters store state and ask for a repaint; OnPaint reads it all, places the bitmap first and
 * gives the caption the room left to its right. A disabled button gets its relief from two passes,
 * a highlight one pixel down-right and then the darker shape over it. Captions pass through the
 * ellipsis helpers, which measure with the font selected in the DC, so that font must be selected
 * before DrawCaption runs.
 */
#include "ui/GradientButton.h"

#include "ui/LabelText.h"
#include "platform/gui/MemoryDC.h"
#include "platform/widgets/ButtonFace.h"
#include "platform/widgets/PaintDC.h"
#include "platform/widgets/ResourceBitmap.h"
#include "platform/widgets/SystemColors.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kBitmapLeft = 5;
constexpr std::string_view kEllipsis = "\u2026";

// The line as it fits the width: whole, or cut at a character and ended
// with an ellipsis.
CString EndWithEllipsis(CDC& dc, std::string_view line, int width)
{
    const auto fits = [&](std::string_view text) { return dc.GetTextExtent(text.data(), int(text.size())).cx <= width; };
    if (fits(line))
        return CString(std::string(line));
    std::string cut(line);
    // At least one character goes, since the whole line is known not to fit. Continuation bytes
    // have the form 10xxxxxx, so for a final "é" (C3 A9) the inner loop drops A9 and the next step
    // drops C3, never leaving half a character. When nothing fits beside it, the ellipsis stands
    // alone, even if it is wider than the width.
    do {
        // The last character: its continuation bytes, then its first byte.
        while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80)
            cut.pop_back();
        if (!cut.empty())
            cut.pop_back();
    } while (!cut.empty() && !fits(cut + std::string(kEllipsis)));
    return CString(cut + std::string(kEllipsis));
}

// Each wrapped line ended with an ellipsis where a word is wider than the width.
CString WrapWithEllipsis(CDC& dc, const CString& text, int width)
{
    std::string wrapped;
    // Wrapping comes first, so a line is still too wide here only where it could not be broken,
    // and only that line is shortened.
    for (const CString& line : WrapLabelText(dc, text, width)) {
        if (!wrapped.empty())
            wrapped += '\n';
        wrapped += EndWithEllipsis(dc, line.view(), width).view();
    }
    return CString(wrapped);
}

// Flipping every colour bit gives a value that differs from the ink in each channel: 0x808080
// becomes 0x7F7F7F. It can therefore serve as a transparent key that never swallows the ink.
COLORREF InverseOf(COLORREF color) { return color ^ 0x00FFFFFFu; }

// The bitmap's shape, its pixels other than the key and white, in the ink
// colour on the ink's inverse.
CBitmap InkOf(const CBitmap& bitmap, COLORREF key, COLORREF ink)
{
    // COLORREF keeps red in the low byte while ARGB keeps it in bits 16 to 23, so pure red
    // 0x000000FF becomes 0xFFFF0000, with the alpha set to opaque.
    const auto argb = [](COLORREF color) {
        return 0xFF000000u | uint32_t(GetRValue(color)) << 16 | uint32_t(GetGValue(color)) << 8 | GetBValue(color);
    };
    std::vector<uint32_t> pixels;
    pixels.reserve(size_t(bitmap.GetWidth()) * size_t(bitmap.GetHeight()));
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        for (int x = 0; x < bitmap.GetWidth(); ++x) {
            const COLORREF pixel = bitmap.GetPixel(x, y);
            pixels.push_back(argb(pixel == key || pixel == RgbColor(255, 255, 255) ? InverseOf(ink) : ink));
        }
    }
    return CBitmap::FromArgb(bitmap.GetWidth(), bitmap.GetHeight(), pixels.data());
}

// The bitmap at the point, pixels of the key colour left out.
void DrawKeyed(CDC& dc, CBitmap& bitmap, CPoint at, COLORREF key)
{
    CMemoryDC source(bitmap);
    dc.TransparentBlt(at.x, at.y, bitmap.GetWidth(), bitmap.GetHeight(), &source, 0, 0, bitmap.GetWidth(),
                      bitmap.GetHeight(), key);
}

}  // namespace

void CGradientButton::SetBitmap(UINT bitmapId, COLORREF transparentKey)
{
    m_bitmapId = bitmapId;
    m_key = transparentKey;
    Invalidate();
}

void CGradientButton::SetButtonStyle(int style)
{
    m_style = style;
    if (m_style != kCheckStyle)
        m_checked = false;
    Invalidate();
}

void CGradientButton::SetLayout(int layout)
{
    if (layout < kNoCaption || layout > kCaptionWrapped)
        return;
    m_layout = layout;
    Invalidate();
}

void CGradientButton::SetCheck(bool checked)
{
    if (m_style != kCheckStyle)
        return;
    m_checked = checked;
    Invalidate();
}

void CGradientButton::SetTextColor(COLORREF color)
{
    m_textColor = color;
    Invalidate();
}

void CGradientButton::OnLButtonUp(UINT flags, CPoint point)
{
    CRect client;
    GetClientRect(client);
    // The pushed state is read before the base class handles the release, which may end it.
    // Toggling first also means that GetCheck already gives the new value to anything the base
    // handler calls. A release outside the button changes nothing.
    if (m_style == kCheckStyle && GetButtonState(*this).pushed && client.PtInRect(point))
        m_checked = !m_checked;
    CButton::OnLButtonUp(flags, point);
    Invalidate();
}

void CGradientButton::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    const CButtonState state = GetButtonState(*this);
    DrawButtonFrame(dc, client, state.pushed || m_checked);
    const int shift = state.pushed ? 1 : 0;
    CBitmap bitmap = m_bitmapId != 0 ? LoadResourceBitmap(m_bitmapId) : CBitmap();
    // The centred caption takes all the room right of the bitmap.
    const int gap = m_layout == kCaptionCentred ? 0 : kBitmapLeft;
    // Without a bitmap the caption starts at the gap alone.
    int textLeft = client.left + gap;
    if (!bitmap.IsEmpty()) {
        const int x = m_layout == kNoCaption ? (client.Width() - bitmap.GetWidth()) / 2 : client.left + kBitmapLeft;
        const int y = (client.Height() - bitmap.GetHeight()) / 2;
        if (state.enabled) {
            DrawKeyed(dc, bitmap, CPoint{x + shift, y + shift}, m_key);
        } else {
            // Embossed: the shape in the highlight one pixel down-right under the shadow.
            CBitmap highlight = InkOf(bitmap, m_key, GetSysColor(COLOR_BTNHIGHLIGHT));
            // InkOf painted the surroundings in the ink's inverse, so that colour, not m_key, is
            // the one to leave out here.
            DrawKeyed(dc, highlight, CPoint{x + shift + 1, y + shift + 1}, InverseOf(GetSysColor(COLOR_BTNHIGHLIGHT)));
            CBitmap shadow = InkOf(bitmap, m_key, GetSysColor(COLOR_BTNSHADOW));
            DrawKeyed(dc, shadow, CPoint{x + shift, y + shift}, InverseOf(GetSysColor(COLOR_BTNSHADOW)));
        }
        // With a bitmap 16 wide, a caption beside it starts at 5 + 16 + 5 = 26, and a centred one
        // has its area start at 5 + 16 = 21.
        textLeft = x + bitmap.GetWidth() + gap;
    }
    if (m_layout == kNoCaption)
        return;
    LOGFONT description;
    // A checked button shows its caption in heavy type, which also makes it wider and may shorten
    // it sooner.
    description.lfWeight = m_checked ? FW_HEAVY : FW_NORMAL;
    dc.SelectObject(CFont(description));
    dc.SetBkMode(TRANSPARENT);
    if (state.enabled) {
        DrawCaption(dc, CRect{textLeft, client.top, client.right, client.bottom}, shift, m_textColor);
        return;
    }
    // Engraved: the highlight one pixel down-right under the grey text.
    DrawCaption(dc, CRect{textLeft, client.top, client.right, client.bottom}, shift + 1,
                GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawCaption(dc, CRect{textLeft, client.top, client.right, client.bottom}, shift, GetSysColor(COLOR_GRAYTEXT));
}

void CGradientButton::DrawCaption(CDC& dc, const CRect& area, int shift, COLORREF color) const
{
    dc.SetTextColor(color);
    const CString caption = GetWindowText();
    const int room = area.right - area.left;
    if (m_layout == kCaptionWrapped) {
        // The lines arrive already broken and shortened for this room, joined by newlines.
        DrawLabelText(dc, WrapWithEllipsis(dc, caption, room),
                      CRect{area.left + shift, area.top + shift, area.right, area.bottom}, LabelAlign::left);
        return;
    }
    // Outside the wrapped layout only the text before the first newline is shown.
    const int end = caption.Find('\n');
    const CString line = EndWithEllipsis(dc, (end < 0 ? caption : caption.Left(end)).view(), room);
    const CSize extent = dc.GetTextExtent(line.c_str(), line.GetLength());
    const int x = m_layout == kCaptionCentred && extent.cx < room ? area.left + (room - extent.cx) / 2 : area.left;
    // Clipping holds back an ellipsis wider than the room or text pushed over the edge by the
    // shift. The saved state is restored so that the clip does not outlast this pass.
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(area.left, area.top, area.right, area.bottom);
    dc.TextOut(x + shift, (area.Height() - extent.cy) / 2 + shift, line.c_str(), line.GetLength());
    dc.RestoreDC(saved);
}
