/*
 * Keeps a document's path, title and modified flag, and the list of views that show it. The save
 * commands end in DoSave, which asks for a file name if it has none, calls OnSaveDocument and then
 * takes over the new path. Closing takes two steps: SaveModified asks the user and may refuse,
 * then OnCloseDocument destroys the frames and has the template let the document go without
 * asking. Frames are not stored but found through the views.
 */
#include "platform/widgets/Document.h"

#include "platform/Reporter.h"
#include "platform/widgets/DocTemplate.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MDIChildWnd.h"
#include "platform/widgets/View.h"
#include "platform/widgets/WinApp.h"

#include <algorithm>
#include <filesystem>

CDocument::CDocument()
{
    BindCommand(ID_FILE_SAVE, "CDocument::OnFileSave", [this] { DoFileSave(); });
    BindCommand(ID_FILE_SAVE_AS, "CDocument::OnFileSaveAs", [this] { DoSave(nullptr); });
    BindCommand(ID_FILE_CLOSE, "CDocument::OnFileClose", [this] {
        if (SaveModified())
            OnCloseDocument();
    });
}

CDocument::~CDocument()
{
    // Views may outlive the document, so their pointers back to it are cleared.
    for (CView* view : m_views)
        view->m_pDocument = nullptr;
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    // With no path, the next save asks for a file name.
    m_strPathName.Empty();
    SetModifiedFlag(false);
    return true;
}

// The base only empties the document and does not read the path; loading is for an override.
bool CDocument::OnOpenDocument(const char*)
{
    DeleteContents();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const char*)
{
    SetModifiedFlag(false);
    return true;
}

void CDocument::OnCloseDocument()
{
    // Closing happens once: a repeated or nested call returns here.
    if (m_closing)
        return;
    m_closing = true;
    // GetFrames returns its own list, so views can leave m_views while the frames are destroyed.
    for (CMDIChildWnd* frame : GetFrames())
        frame->DestroyWindow();
    DeleteContents();
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::DeleteContents() {}

// True means the caller may go on: nothing was changed, the save succeeded, or the user answered
// No. Cancel, or a Yes whose save fails or is called off, gives false.
bool CDocument::SaveModified()
{
    if (!IsModified())
        return true;
    const CString name = m_strPathName.IsEmpty() ? m_strTitle : CString(std::filesystem::path(m_strPathName.str()).filename().string());
    switch (AfxMessageBox("Save changes to " + name + "?", MessageKind::QuestionOrCancel)) {
    case Answer::Yes: return DoFileSave();
    case Answer::No: return true;
    default: return false;
    }
}

bool CDocument::CanCloseFrame(CMDIChildWnd* frame)
{
    const auto frames = GetFrames();
    // Only the last frame has to ask, since the document stays open in the others; having no
    // frames at all counts as last too.
    const bool last = frames.size() <= 1 && (frames.empty() || frames.front() == frame);
    return !last || SaveModified();
}

bool CDocument::DoSave(const char* path, bool replace)
{
    CString target = path ? path : "";
    if (target.IsEmpty()) {
        const CString extension = m_pDocTemplate ? m_pDocTemplate->GetDocString(CDocTemplate::filterExt) : CString();
        CString filter;
        if (m_pDocTemplate && !extension.IsEmpty())
            filter = m_pDocTemplate->GetDocString(CDocTemplate::filterName) + "|*" + extension + "||";
        // The dialog proposes the current path, or the title while the document has none.
        CFileDialog dialog(false, extension, m_strPathName.IsEmpty() ? m_strTitle : m_strPathName, filter);
        if (dialog.DoModal() != IDOK)
            return false;
        target = dialog.GetPathName();
    }
    if (!OnSaveDocument(target))
        return false;
    // With replace false the file is written but the document keeps its path and title.
    if (replace)
        SetPathName(target);
    return true;
}

bool CDocument::DoFileSave() { return DoSave(m_strPathName.IsEmpty() ? nullptr : m_strPathName.c_str()); }

void CDocument::SetModifiedFlag(bool modified) { m_bModified = modified; }

void CDocument::SetTitle(const char* title)
{
    m_strTitle = title ? title : "";
    UpdateFrameTitles();
}

void CDocument::SetPathName(const char* path, bool addToRecent)
{
    m_strPathName = path ? path : "";
    // The title is the file name without its folder: "/tmp/a.txt" gives "a.txt".
    SetTitle(std::filesystem::path(m_strPathName.str()).filename().string().c_str());
    if (addToRecent && AfxGetApp())
        AfxGetApp()->AddToRecentFileList(m_strPathName);
}

void CDocument::UpdateAllViews(CView* sender)
{
    // The sender is skipped, as the view that made the change; a null sender updates every view.
    for (CView* view : m_views) {
        if (view != sender)
            view->OnUpdate(sender);
    }
}

std::vector<CMDIChildWnd*> CDocument::GetFrames() const
{
    std::vector<CMDIChildWnd*> frames;
    for (const CView* view : m_views) {
        CMDIChildWnd* frame = view->GetParentFrame();
        // Views sharing a frame yield it once, and frames without a window are left out.
        if (frame && frame->IsWindow() && std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    }
    return frames;
}

// AddView and RemoveView change the list and the view's pointer together, so the two agree.
void CDocument::AddView(CView* view)
{
    m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
    std::erase(m_views, view);
    view->m_pDocument = nullptr;
}

void CDocument::UpdateFrameTitles()
{
    for (CMDIChildWnd* frame : GetFrames())
        frame->OnUpdateFrameTitle(true);
}
