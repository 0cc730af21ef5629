#pragma once

#include "platform/widgets/CmdTarget.h"

#include <vector>

class CDocTemplate;
class CMDIChildWnd;
class CView;

// The data of one open document, shown by one or more views. Its template
// owns it; closing it closes its frames.
class CDocument : public CCmdTarget {
public:
    CDocument();
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const char* path);
    virtual bool OnSaveDocument(const char* path);
    // Closes the frames and lets the template drop the document.
    virtual void OnCloseDocument();
    virtual void DeleteContents();
    // Asks to save a modified document: true when it may close.
    virtual bool SaveModified();
    // A frame closes: the last one of a document closes the document.
    virtual bool CanCloseFrame(CMDIChildWnd* frame);
    // Saves under the path; an empty path (or replace) asks for one first.
    virtual bool DoSave(const char* path, bool replace = true);
    bool DoFileSave();

    bool IsModified() const { return m_bModified; }
    virtual void SetModifiedFlag(bool modified = true);
    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const char* title);
    const CString& GetPathName() const { return m_strPathName; }
    // Sets the path and the title (the file name); with addToRecent the
    // file goes into the recent-file list.
    virtual void SetPathName(const char* path, bool addToRecent = true);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    const std::vector<CView*>& GetViews() const { return m_views; }
    void UpdateAllViews(CView* sender);
    // Every frame of the document's views.
    std::vector<CMDIChildWnd*> GetFrames() const;

private:
    friend class CDocTemplate;
    friend class CView;
    void AddView(CView* view);
    void RemoveView(CView* view);
    void UpdateFrameTitles();

    CString m_strTitle;
    CString m_strPathName;
    bool m_bModified = false;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_views;
    bool m_closing = false;
};
