#pragma once

#include "platform/CString.h"
#include "platform/ColorRef.h"
#include "platform/gui/CRect.h"
#include "platform/widgets/CmdTarget.h"

#include <memory>

class CFont;
class QWidget;

// Show states.
enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMAXIMIZED = 3, SW_SHOW = 5 };
// Size event kinds.
enum : UINT { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };
// Mouse event flags.
enum : UINT { MK_LBUTTON = 1, MK_RBUTTON = 2, MK_SHIFT = 4, MK_CONTROL = 8, MK_MBUTTON = 0x10 };
// Dialog results and the ids of the standard buttons.
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7, IDHELP = 9 };
enum class CursorShape { Arrow, Hand, Wait, SizeWE, Cross };
// Virtual key codes of the named keys windows hear in OnKeyDown, besides
// letters and digits (Edit.h names the stepping keys).
enum : UINT {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_ESCAPE = 0x1B,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_RIGHT = 0x27,
    // Not the Windows code (0x2E, here the '.' key): ASCII's delete.
    VK_DELETE = 0x7F,
};

// A window: a Qt widget seen the way the program's code expects, found by
// numeric control id, with event handlers as virtual functions. The widget
// is made by Create..., taken from a dialog template, or attached; a window
// this object made goes with the object. Event handlers run guarded
// (HandlerGuard.h); a handler that leaves an event to the widget's own
// handling calls Default().
class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // A plain child window (or a top-level one without parent).
    bool CreateChild(CWnd* parent, UINT id, const CRect& rect, bool visible = true);
    // A pop-up without caption or frame that stays over its owner.
    bool CreatePopup(CWnd* owner, const CRect& rect);
    // Routes the events of an existing window through this object's handlers,
    // as if it were this window; the window stays its owner's.
    bool SubclassWindow(CWnd& window);
    // Takes a widget made elsewhere; with owns, it goes with this object.
    // Controls that hear more of the widget than these handlers extend it.
    virtual void Attach(QWidget* widget, bool owns);
    // Forgets the widget without destroying it.
    QWidget* Detach();
    virtual bool DestroyWindow();

    // The Qt widget, for the window layer itself; null when there is none.
    QWidget* GetWidget() const;
    bool IsWindow() const { return GetWidget() != nullptr; }
    // Whether the object made the widget and destroys it.
    bool OwnsWindow() const;

    UINT GetDlgCtrlID() const;
    void SetDlgCtrlID(UINT id);
    // The descendant carrying the id; null when none does. The object stays
    // valid as long as both windows exist.
    CWnd* GetDlgItem(UINT id) const;
    // The descendant widget carrying the id, for the window layer.
    QWidget* FindControl(UINT id) const;
    CWnd* GetParent() const;

    void SetWindowText(const char* text);
    CString GetWindowText() const;
    // The font the window's own text is drawn in.
    void SetFont(const CFont& font);
    bool ShowWindow(int show);
    bool IsWindowVisible() const;
    // Returns whether the window was disabled before.
    bool EnableWindow(bool enable = true);
    bool IsWindowEnabled() const;
    void SetFocus();
    // Whether the keyboard focus is on this window or on one inside it.
    bool HasFocusWithin() const;

    void GetClientRect(CRect& rect) const;
    // In screen coordinates.
    void GetWindowRect(CRect& rect) const;
    // Client coordinates of the parent (screen for a top-level window).
    void MoveWindow(const CRect& rect, bool repaint = true);
    // A window in a layout (a bar over the document area) keeps this height.
    void SetFixedHeight(int height);
    void ClientToScreen(CPoint& point) const;
    void ScreenToClient(CPoint& point) const;
    void CenterWindow(CWnd* alternate = nullptr);
    void SetTopMost(bool topMost);
    // Puts the window over the others without making it the active one.
    void BringWindowToTop();
    void SetForegroundWindow();
    void SetCursorShape(CursorShape shape);
    // The picture the program carries by id as the cursor, its hot spot at
    // the point; the arrow when there is no such picture.
    void SetCursorBitmap(unsigned bitmapId, CPoint hotSpot);
    // The mouse's events come to this window wherever the pointer is, until
    // it is released.
    void SetCapture();
    void ReleaseCapture();
    bool HasCapture() const;
    // The colour of the window's text (a static text, a label).
    void SetTextColor(COLORREF color);

    void Invalidate();
    // Paints what is invalid now; a window just shown first waits (a moment
    // at most) until the display shows it.
    void UpdateWindow();

    // The id is this window's own; a running timer of the same id restarts.
    void SetTimer(UINT id, UINT milliseconds);
    void KillTimer(UINT id);

protected:
    virtual void OnPaint();
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnMove(int x, int y);
    virtual void OnTimer(UINT id);
    virtual void OnMouseMove(UINT flags, CPoint point);
    // The pointer left the window; the widget's own handling follows.
    virtual void OnMouseLeave();
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    virtual void OnRButtonUp(UINT flags, CPoint point);
    virtual void OnMButtonDown(UINT flags, CPoint point);
    virtual void OnMButtonUp(UINT flags, CPoint point);
    virtual void OnMButtonDblClk(UINT flags, CPoint point);
    virtual void OnContextMenu(CPoint screenPoint);
    virtual void OnKeyDown(UINT key);
    // A key that types a character no virtual key names (a degree sign, an
    // accented letter): its text in UTF-8.
    virtual void OnTypedText(const CString& text);
    // A wheel turn: 120 per notch, positive away from the user.
    virtual void OnMouseWheel(int delta);
    // The same turn with the buttons and keys held and the pointer's place;
    // by default OnMouseWheel.
    virtual void OnMouseWheelAt(UINT flags, int delta, CPoint point);
    // The window gained or lost the keyboard focus; the widget's own handling follows.
    virtual void OnSetFocus();
    virtual void OnKillFocus();
    virtual void OnClose();
    // The window is going; the object stays.
    virtual void OnDestroy();
    // After the window is gone: objects that delete themselves do it here.
    virtual void PostNcDestroy();
    // Leaves the current event to the widget's own handling.
    void Default();
    // The mouse events of a part of the widget (a list's or tree's viewport)
    // reach the handlers too, in that part's coordinates.
    void RouteMouseOf(QWidget* part);

private:
    struct Link;
    friend struct CWndRouter;
    std::unique_ptr<Link> m_link;
};

// The CWnd object a widget belongs to, or null when it has none.
CWnd* FindWnd(const QWidget* widget);
// The numeric control id a template gives a widget; 0 when none.
UINT WidgetControlId(const QWidget* widget);
// Short single-line left-aligned static texts (under 20 pixels high) of a
// dialog never wrap; texts of two or more lines keep wrapping.
void SetStaticsNoWrap(CWnd& dialog);
