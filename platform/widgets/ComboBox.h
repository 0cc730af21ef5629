#pragma once

#include "platform/widgets/Wnd.h"

#include <cstdint>
#include <functional>
#include <memory>

class CImageList;
class QObject;

enum : int { CB_ERR = -1 };

// A drop-down list or editable combo box.
class CComboBox : public CWnd {
public:
    CComboBox();
    ~CComboBox() override;
    void Attach(QWidget* widget, bool owns) override;

    // A drop-down list made in code, with a vertical scroll bar.
    bool Create(CWnd* parent, UINT id, const CRect& rect);

    int AddString(const char* text);
    int InsertString(int index, const char* text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    // CB_ERR (and no selection) for an index outside the list.
    int SetCurSel(int index);
    CString GetLBText(int index) const;
    int FindStringExact(int startAfter, const char* text) const;
    // Selects the first item beginning with the text; CB_ERR when none does.
    int SelectString(int startAfter, const char* text);
    // The pictures rows show beside their text; the list must outlive the box.
    void SetImageList(const CImageList* images);
    // A row's picture from the list; -1 shows none. False outside the rows.
    bool SetItemImage(int index, int image);
    // -1 outside the rows or without a picture.
    int GetItemImage(int index) const;
    int SetItemData(int index, intptr_t data);
    intptr_t GetItemData(int index) const;
    // Width of the open list in pixels.
    void SetDroppedWidth(int width);
    int GetDroppedWidth() const;
    // Height of the open list in pixels at most: it scrolls the rest.
    void SetDroppedHeight(int pixels);
    // Whether the list is open.
    bool GetDroppedState() const;
    // Told after OnSelEndOk, for an owner that does not make the box; null: nobody.
    void SetChosenHandler(std::function<void()> chosen) { m_chosen = std::move(chosen); }

protected:
    // The user chose a row of the list (by mouse or key), even the one
    // already selected.
    virtual void OnSelEndOk();

private:
    std::unique_ptr<QObject> m_signals;
    std::function<void()> m_chosen;
    const CImageList* m_images = nullptr;
};
