#pragma once

#include "platform/CString.h"

#include <functional>
#include <memory>
#include <vector>

class CDocument;
class CMDIChildWnd;
class CMDIFrameWnd;
class CView;
using UINT = unsigned int;

// One kind of document: how its document, frame and view are made, its
// menu (the resource id) and its texts, the string of the resource id read as
// "window title\ndocument name\nnew-file name\nfilter name\n.ext". It owns
// its open documents.
class CDocTemplate {
public:
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt };

    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
    using FrameFactory = std::function<std::unique_ptr<CMDIChildWnd>()>;
    using ViewFactory = std::function<std::unique_ptr<CView>()>;

    CDocTemplate(UINT resourceId, DocumentFactory document, FrameFactory frame, ViewFactory view);
    ~CDocTemplate();
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    UINT GetResourceId() const { return m_resourceId; }
    CString GetDocString(DocStringIndex index) const;
    // Whether the path has this kind's extension, or one it also opens
    // (letter case ignored).
    bool MatchesFile(const char* path) const;
    // Files of another kind this one opens too (imports), with their filter name.
    void AddOpenExtension(const char* extension, const char* filterName);
    // "Name|*.ext|" for this kind and each kind it also opens.
    CString GetOpenFilter() const;

    // A new untitled document (path null) or the file; null when it failed
    // (the user has been told by the document).
    CDocument* OpenDocumentFile(const char* path, CMDIFrameWnd& mainFrame);
    std::vector<CDocument*> GetDocuments() const;
    bool SaveAllModified();
    void CloseAllDocuments();
    // The template lets the document go (after the events now waiting).
    void RemoveDocument(CDocument* document);

private:
    CMDIChildWnd* MakeFrame(CDocument& document, CMDIFrameWnd& mainFrame);

    UINT m_resourceId;
    DocumentFactory m_makeDocument;
    FrameFactory m_makeFrame;
    ViewFactory m_makeView;
    std::vector<std::unique_ptr<CDocument>> m_documents;
    int m_untitledCount = 0;
    struct OpenExtension {
        CString extension;
        CString filterName;
    };
    std::vector<OpenExtension> m_openExtensions;
};
