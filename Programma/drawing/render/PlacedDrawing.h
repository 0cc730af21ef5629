#pragma once

class CDrawContext;
class CTLXCurve;

// Entities that place other drawings.

// A block reference (kind 25): its expanded contents, with the context's
// block colour, line type, line weight and layer set from the reference for
// the contents' by-block values (the outermost reference wins), selected
// like the reference. Contents not expanded yet are expanded first; a
// reference whose definition is missing draws nothing.
void DrawBlockReference(CDrawContext& context, const CTLXCurve& entity);

// An external reference (kind 27): the referenced drawing with its own line
// types, hatch patterns and scales, its palette following the background;
// not inside another reference when it asks to be skipped there. An
// unresolved reference draws its outline.
void DrawXRef(CDrawContext& context, const CTLXCurve& entity);

// A print area (kind 28): its frame.
void DrawPrintArea(CDrawContext& context, const CTLXCurve& entity);
