/*
 * Points a drawing surface at a bitmap's image, detaching it from the previous one first.
 */
#include "platform/gui/MemoryDC.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CDCImpl.h"

CMemoryDC::CMemoryDC() = default;

CMemoryDC::CMemoryDC(CBitmap& bitmap)
{
    SelectBitmap(&bitmap);
}

CMemoryDC::~CMemoryDC()
{
    GetImpl().Detach();
}

CBitmap* CMemoryDC::SelectBitmap(CBitmap* bitmap)
{
    Impl& d = GetImpl();
    d.Detach();
    CBitmap* previous = std::exchange(m_bitmap, bitmap);
    // An empty bitmap is still remembered and returned by GetBitmap, but the surface stays
    // detached.
    if (bitmap && !bitmap->IsEmpty()) {
        d.bitsPerPixel = bitmap->GetBitsPerPixel();
        d.dotsPerInchX = d.dotsPerInchY = bitmap->GetResolution();
        d.Attach(&bitmap->Image(), &bitmap->Image());
    }
    return previous;
}
