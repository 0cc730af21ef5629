#pragma once

class CDrawContext;
class CPatternPath;
class CTLXCurve;

// Kind 14: each character's place along the path, centred on it at its
// distance from the start and moved off it by the text's offset, kept in the
// entity's pattern path as character points with the path's direction.
// Characters that fall off the path are left out. Nothing without a record
// or a path. Answers the path the entity keeps after it.
const CPatternPath* BuildText14Glyphs(const CTLXCurve& entity);

// Kind 14 through the context: the characters in the style's font, or only
// the path when the text is under 8 pixels high, texts are off or no font
// can be made. A selected text also shows its path.
void DrawText14(CDrawContext& context, const CTLXCurve& entity);
