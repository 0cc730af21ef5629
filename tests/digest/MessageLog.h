#pragma once

#include "platform/Reporter.h"

#include <string>

// Records what the program tells the user, as text in which the scratch
// folder's path reads "<work>", and answers as the default reporter does
// (Yes to a question). Installed for its lifetime.
class CMessageLog : public IReporter
{
public:
    explicit CMessageLog(std::string workFolder);
    CMessageLog(const CMessageLog&) = delete;
    CMessageLog& operator=(const CMessageLog&) = delete;

    Answer ShowMessage(const CString& text, MessageKind kind, const CString& caption = "") override;
    bool Progress(int percent, const CString& text) override;

    // The messages since the last call, emptied.
    std::string Take();

private:
    std::string m_workFolder;
    std::string m_text;
    CScopedReporter m_scope{*this};
};
