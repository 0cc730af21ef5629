#pragma once

#include "platform/ColorRef.h"
#include "platform/gui/CRect.h"

#include <cstdint>

class CDC;
class CDrawContext;
class CString;
class CTLXCurve;

// Texts (kind 13) and attributes (kind 26) in their style's font through
// the context: too small on screen, with texts switched off or with a font
// that cannot be made, their frame instead. Engraving faces are stroked as
// paths; a selected text is marked with a checkerboard through its glyphs.
void DrawText(CDrawContext& context, const CTLXCurve& entity);

// Ends the glyph path and makes it the clip region, then fills the text's
// extents, grown by the height, with the checkerboard.
void FillSelectedTextPath(CDrawContext& context, const CTLXCurve& entity, double height);

// The text written at (x, y) in the surface's font and alignment; each
// "%%u" switches underlining on or off for what follows.
void DrawTextRuns(CDrawContext& context, int32_t x, int32_t y, const CString& text);

// The GDI alignment of an alignment code (0-15); with underline codes the
// text is written left-aligned from the frame's left end.
uint32_t TextAlignFlags(int32_t code, bool underlined);

// Inverts the device rectangle through the 8 x 8 checkerboard, the
// background squares in the colour with each channel halved (RGB 96, 96, 96
// for kNoMarkColor).
constexpr COLORREF kNoMarkColor = 0xFFFFFFFFu;
void MarkSelectedRect(CDC& dc, const CRect& rect, COLORREF color = kNoMarkColor);
