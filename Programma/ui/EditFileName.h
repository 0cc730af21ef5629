#pragma once

#include "platform/widgets/Edit.h"

// An edit of a name that becomes a file name (symbols): typed characters
// that a file name cannot hold, and any of code 128 or more, beep and stay
// out. Pasted text is not filtered.
class CEditFileName : public CEdit {
public:
    // The characters refused besides those of code 128 or more.
    static constexpr const char* kRefused = "*:\\|.\"<>/?";

protected:
    void OnChar(UINT ch) override;
};
