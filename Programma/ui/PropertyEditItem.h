#pragma once

#include "ui/PropertyItem.h"
#include "platform/widgets/Edit.h"

// A property edited in an edit box shown over the value while editing.
class CPropertyEditItem : public CEdit, public CPropertyItem {
public:
    enum : UINT {
        kNumbers = 0x00200,
        kPassword = 0x00400,
        kRealNumber = 0x00800,
        kMultiLine = 0x40000,
    };
    static constexpr int kMultiLineHeight = 75;

    CPropertyEditItem() : CPropertyItem(kPropertyEdit) {}

    // Once, for an item in a tree; false otherwise.
    bool CreateEditor(UINT flags);
    UINT GetEditorFlags() const { return m_flags; }
    bool IsEditing() const { return m_editing; }

    void SetDoubleText(double value, int decimals);
    void SetIntText(int value);
    void SetLongText(long value);
    // 0 into value first; true only for a number box holding a number.
    bool GetDoubleValue(double& value) const;
    bool GetIntValue(int& value) const;

    void DrawValue(CDC& dc, const CRect& value) override;
    void OnItemActivate() override;
    void OnItemMove() override;
    void OnItemRefresh() override;
    void OnItemCommit() override;
    void OnItemDestroy() override;
    void OnItemDeselect() override;

protected:
    void OnChar(UINT ch) override;
    void OnKeyDown(UINT key) override;
    void OnSetFocus() override;
    void OnKillFocus() override;

private:
    bool TakesCharacter(UINT ch) const;

    UINT m_flags = 0;
    bool m_editing = false;
    CString m_saved;
};

// Whether the text holds a digit, "-" or "." and nothing that makes it a word.
bool IsNumberText(const char* text);
