#include "ui/MappedBitmapButton.h"

#include "platform/gui/MemoryDC.h"
#include "platform/widgets/ButtonFace.h"
#include "platform/widgets/PaintDC.h"
#include "platform/widgets/ResourceBitmap.h"

namespace {

constexpr int kImageCount = 4;

}  // namespace

bool CMappedBitmapButton::Create(UINT controlId, CWnd* parent, UINT bitmapId)
{
    CWnd* control = parent ? parent->GetDlgItem(controlId) : nullptr;
    if (!control || !SubclassWindow(*control) || !LoadBitmap(bitmapId))
        return false;
    CRect rect;
    GetWindowRect(rect);
    CPoint topLeft{rect.left, rect.top};
    parent->ScreenToClient(topLeft);
    MoveWindow(CRect{topLeft.x, topLeft.y, topLeft.x + m_images[0].GetWidth(), topLeft.y + m_images[0].GetHeight()});
    return true;
}

bool CMappedBitmapButton::LoadBitmap(UINT bitmapId)
{
    m_images.clear();
    CBitmap bitmap = LoadResourceBitmap(bitmapId);
    const int width = bitmap.GetWidth() / kImageCount;
    if (bitmap.IsEmpty() || width == 0)
        return false;
    CMemoryDC source(bitmap);
    for (int i = 0; i < kImageCount; ++i) {
        CBitmap image(width, bitmap.GetHeight());
        CMemoryDC target(image);
        target.BitBlt(0, 0, width, bitmap.GetHeight(), &source, i * width, 0, SRCCOPY);
        target.Flush();
        m_images.push_back(std::move(image));
    }
    Invalidate();
    return true;
}

void CMappedBitmapButton::OnPaint()
{
    CPaintDC dc(this);
    if (m_images.size() != kImageCount)
        return;
    const CButtonState state = GetButtonState(*this);
    const size_t index = state.pushed ? 1 : state.focused ? 2 : !state.enabled ? 3 : 0;
    CMemoryDC source(m_images[index]);
    dc.BitBlt(0, 0, m_images[index].GetWidth(), m_images[index].GetHeight(), &source, 0, 0, SRCCOPY);
}
