#pragma once

class CDrawContext;
class CTLXCurve;

// Kind 15: the box (white when opaque) and the formatted text laid out on
// it, the box turned by the rotation and the record's transform. The
// rendering is kept with the entity and made again only when the box's size
// changes. A box of 5 pixels or less, or a block that is not RTF, shows its
// outline; a selected one its outline and the selection mark.
void DrawMetafileText(CDrawContext& context, const CTLXCurve& entity);
