#pragma once

#include "platform/widgets/Wnd.h"

class CDC;
class CDocument;
class CMDIChildWnd;

// The window that shows a document inside its frame. It paints through
// OnDraw and deletes itself when its window is gone.
class CView : public CWnd {
public:
    ~CView() override;

    // Makes the view's window in the frame and joins the document.
    virtual bool Create(CMDIChildWnd& frame, CDocument& document);
    CDocument* GetDocument() const { return m_pDocument; }
    CMDIChildWnd* GetParentFrame() const { return m_frame; }

    virtual void OnInitialUpdate();
    // The document changed; by default the view is repainted.
    virtual void OnUpdate(CView* sender);

protected:
    virtual void OnDraw(CDC* dc);
    void OnPaint() override;
    void PostNcDestroy() override;
    // Joins the frame and the document once the window exists.
    void JoinFrame(CMDIChildWnd& frame, CDocument& document);

private:
    friend class CDocument;
    friend class CMDIChildWnd;
    CDocument* m_pDocument = nullptr;
    CMDIChildWnd* m_frame = nullptr;
};
