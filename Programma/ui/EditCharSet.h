#pragma once

#include "platform/widgets/Edit.h"

// An edit that takes typed characters by a set: with forbidden characters
// given, those beep and stay out; else, with allowed characters given, all
// others do; with neither, everything is taken. Control keys always pass.
// Setting one set empties the other and cleans the current text by it;
// pasted text is not filtered.
class CEditCharSet : public CEdit {
public:
    void SetForbiddenChars(const char* chars);
    void SetAllowedChars(const char* chars);

protected:
    void OnChar(UINT ch) override;

private:
    bool Accepts(UINT ch) const;

    CString m_forbidden;
    CString m_allowed;
};
