/*
 * Makes documents with their frames and views from the three factories, and keeps the open
 * documents until they close. OpenDocumentFile lists the new document first, then builds its
 * windows, lets it start empty or load the path, and last runs the first updates of view and
 * frame. A failure on the way goes through the document's own OnCloseDocument, which comes back to
 * RemoveDocument. The texts and the file extension are cut from one resource string.
 */
#include "platform/widgets/DocTemplate.h"

#include "platform/StringTable.h"
#include "platform/widgets/Document.h"
#include "platform/widgets/MDIChildWnd.h"
#include "platform/widgets/MDIFrameWnd.h"
#include "platform/widgets/View.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <filesystem>

CDocTemplate::CDocTemplate(UINT resourceId, DocumentFactory document, FrameFactory frame, ViewFactory view)
    : m_resourceId(resourceId), m_makeDocument(std::move(document)), m_makeFrame(std::move(frame)),
      m_makeView(std::move(view))
{
}

CDocTemplate::~CDocTemplate() = default;

// Drops one line for each step of index, then cuts at the next line break. From "Main\nDoc\nNew",
// index 1 gives "Doc"; index 3 runs out of lines and gives an empty string.
CString CDocTemplate::GetDocString(DocStringIndex index) const
{
    CString rest = LoadResString(m_resourceId);
    for (int i = 0; i < index; ++i) {
        const int end = rest.Find('\n');
        if (end < 0)
            return CString();
        rest = rest.Mid(end + 1);
    }
    const int end = rest.Find('\n');
    return end < 0 ? rest : rest.Left(end);
}

bool CDocTemplate::MatchesFile(const char* path) const
{
    const CString extension = GetDocString(filterExt);
    const std::string pathExtension = std::filesystem::path(path ? path : "").extension().string();
    // Without the empty check, a kind that has no extension would claim every path without one.
    if (!extension.IsEmpty() && CompareNoCaseAscii(extension.view(), pathExtension) == 0)
        return true;
    for (const OpenExtension& other : m_openExtensions) {
        if (CompareNoCaseAscii(other.extension.view(), pathExtension) == 0)
            return true;
    }
    return false;
}

void CDocTemplate::AddOpenExtension(const char* extension, const char* filterName)
{
    m_openExtensions.push_back({extension, filterName});
}

CString CDocTemplate::GetOpenFilter() const
{
    CString filter;
    const CString extension = GetDocString(filterExt);
    if (!extension.IsEmpty())
        filter = GetDocString(filterName) + "|*" + extension + "|";
    for (const OpenExtension& other : m_openExtensions)
        filter = filter + other.filterName + "|*" + other.extension + "|";
    return filter;
}

CMDIChildWnd* CDocTemplate::MakeFrame(CDocument& document, CMDIFrameWnd& mainFrame)
{
    std::unique_ptr<CMDIChildWnd> frame = m_makeFrame();
    std::unique_ptr<CView> view = m_makeView();
    // Until the releases below, a failed step deletes the view, and the frame too, through their
    // unique_ptrs.
    if (!frame || !view || !frame->Create(mainFrame, m_resourceId))
        return nullptr;
    // From here the windows own them: each deletes itself with its window.
    CMDIChildWnd* madeFrame = frame.release();
    if (!view->Create(*madeFrame, document)) {
        // The frame already belongs to its window here, so it goes by way of the window; the view
        // is still held by its unique_ptr.
        madeFrame->DestroyWindow();
        return nullptr;
    }
    view.release();
    return madeFrame;
}

CDocument* CDocTemplate::OpenDocumentFile(const char* path, CMDIFrameWnd& mainFrame)
{
    std::unique_ptr<CDocument> owned = m_makeDocument();
    if (!owned)
        return nullptr;
    CDocument* document = owned.get();
    document->m_pDocTemplate = this;
    // Listed before anything can fail, so that OnCloseDocument below finds it here to remove.
    m_documents.push_back(std::move(owned));
    CMDIChildWnd* frame = MakeFrame(*document, mainFrame);
    const bool isNew = !path || !*path;
    if (isNew)
        document->SetTitle(CString::Formatted("%s%d", GetDocString(docName).c_str(), ++m_untitledCount));
    // A missing frame skips the loading and counts as a failure.
    const bool opened = frame && (isNew ? document->OnNewDocument() : document->OnOpenDocument(path));
    if (!opened) {
        document->OnCloseDocument();
        return nullptr;
    }
    if (!isNew)
        document->SetPathName(path);
    // The first update comes after loading, so the view starts from the document's contents.
    if (CView* view = frame->GetActiveView())
        view->OnInitialUpdate();
    frame->InitialUpdateFrame();
    return document;
}

std::vector<CDocument*> CDocTemplate::GetDocuments() const
{
    // A separate list of pointers, so callers can go through it while closing documents removes
    // entries from m_documents.
    std::vector<CDocument*> documents;
    for (const auto& document : m_documents)
        documents.push_back(document.get());
    return documents;
}

bool CDocTemplate::SaveAllModified()
{
    // Stops at the first document that refuses; those saved before it stay saved.
    for (CDocument* document : GetDocuments()) {
        if (!document->SaveModified())
            return false;
    }
    return true;
}

void CDocTemplate::CloseAllDocuments()
{
    for (CDocument* document : GetDocuments())
        document->OnCloseDocument();
}

void CDocTemplate::RemoveDocument(CDocument* document)
{
    const auto it = std::find_if(m_documents.begin(), m_documents.end(),
                                 [document](const auto& owned) { return owned.get() == document; });
    if (it == m_documents.end())
        return;
    // Its handlers may still be running: it goes once they are done.
    std::shared_ptr<CDocument> leaving(std::move(*it));
    m_documents.erase(it);
    // With no application object there is no event to wait for, and the document is deleted when
    // this function returns.
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [leaving] {});
}
