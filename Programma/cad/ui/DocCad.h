#pragma once

#include "ui/MyDocument.h"

#include <memory>

class CCadDrawing;

// The document of a CAD window: one CAD drawing, opened from its native
// file or imported from DXF by the file's extension. A drawing that came
// from DXF is never written in the native format under the DXF name: its
// Save asks for a ".kv1" name.
class CDocCad : public CMyDocument {
public:
    CDocCad();
    ~CDocCad() override;

    CCadDrawing& GetDrawing() const { return *m_drawing; }

    bool OnNewDocument() override;
    bool OnOpenDocument(const char* path) override;
    int OpenByExtension(const CString& path, int flag);
    bool OnSaveDocument(const char* path) override;
    bool DoSave(const char* path, bool replace = true) override;
    bool SaveModified() override;

    // The name a Save As proposes: the document's file with ".kv1", or its
    // title cut at the first of " #%;/\" with ".kv1".
    CString ProposedSaveName() const;

    int m_lastResult = 0;

private:
    std::unique_ptr<CCadDrawing> m_drawing;
};
