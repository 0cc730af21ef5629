#pragma once

#include "platform/gui/CDC.h"

// A surface drawing into a bitmap. The bitmap must outlive its selection.
class CMemoryDC : public CDC
{
public:
    // Draws nothing until a bitmap is selected.
    CMemoryDC();
    explicit CMemoryDC(CBitmap& bitmap);
    ~CMemoryDC() override;

    // Draws into the bitmap from now on (null: into nothing); the pen,
    // brush, font and modes stay. Returns the bitmap it replaces.
    CBitmap* SelectBitmap(CBitmap* bitmap);
    CBitmap* GetBitmap() const { return m_bitmap; }

private:
    CBitmap* m_bitmap = nullptr;
};
