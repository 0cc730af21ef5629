#pragma once

#include "platform/widgets/Edit.h"

// An edit that takes typed digits and the letters A-Z and a-z, and control
// keys; every other typed character is dropped. With a limit, typing and
// pasting stop at that many characters.
class CEditAlnum : public CEdit {
public:
    void SetLimit(int limit) { m_limit = limit; }

protected:
    void OnChar(UINT ch) override;
    void OnPaste(const char* text) override;

private:
    int Room() const;

    int m_limit = 0;   // 0: none
};
