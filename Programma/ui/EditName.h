#pragma once

#include "platform/widgets/Edit.h"

// An edit of a style name (line types, text styles): as the file-name edit,
// and brackets of every kind, '+', '-', space, '!', '~', '`' and '\'' beep
// and stay out too. Pasted text is not filtered.
class CEditName : public CEdit {
public:
    static constexpr const char* kRefused = "()[]{}+- !~`'*:\\|.\"<>/?";

protected:
    void OnChar(UINT ch) override;
};
