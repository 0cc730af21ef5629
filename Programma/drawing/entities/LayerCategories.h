#pragma once

#include "core/PtrArray.h"
#include "drawing/entities/LayerCategory.h"

class CFile;

// A drawing's layer categories in creation order. Its stream form is the
// ".lca" file and the layer-category section of drawing files.
class CLayerCategories {
public:
    int GetSize() const { return m_categories.GetSize(); }
    // Null outside 0 .. count - 1.
    CLayerCategory* GetAt(int index) const { return m_categories.GetItem(index); }

    // Appends a category without rules, named by MakeUniqueName, and returns it.
    CLayerCategory* AddNew();
    void RemoveAt(int index) { m_categories.RemoveAndDelete(index); }
    void RemoveAll() { m_categories.RemoveAll(); }
    // The first category of that name (letter case ignored), or null.
    CLayerCategory* FindByName(const char* name) const;
    // "Category <count + 1>", with "~" appended while that name is taken.
    CString MakeUniqueName() const;

    // Stream: version text, int32 count, the categories.
    void Write(CArchive& ar) const;
    int Write(CFile& file) const;
    // Appends the stream's categories to those held. A newer version text at
    // any level or a damaged stream is refused with its message and nothing
    // is appended.
    bool Read(CArchive& ar);
    int Read(CFile& file);

    // ".lca" files; errors are reported and give false with nothing changed.
    bool SaveFile(const char* path) const;
    bool LoadFile(const char* path);

private:
    CPtrArrayEx<CLayerCategory> m_categories;
};
