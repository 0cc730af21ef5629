#pragma once

#include "platform/gui/CBitmap.h"
#include "platform/widgets/Button.h"

#include <vector>

// A picture button from a bitmap of four images side by side: at rest,
// pressed, with the focus, disabled; drawn at its top-left corner.
class CMappedBitmapButton : public CButton {
public:
    // Takes over the parent's control of the id and sizes it to one image;
    // false when the control or the bitmap is missing.
    bool Create(UINT controlId, CWnd* parent, UINT bitmapId);
    // False (and no images) when the program carries no such bitmap.
    bool LoadBitmap(UINT bitmapId);
    int GetImageCount() const { return int(m_images.size()); }

protected:
    void OnPaint() override;

private:
    std::vector<CBitmap> m_images;
};
