#pragma once

#include "platform/CString.h"

#include <vector>

// A mail with attachments handed to the desktop's mail program (xdg-email),
// which shows it to the user before sending.
class CMapiMail {
public:
    enum Error { none = 0, noMailSupport = 1 };

    // Without the desktop's mail tool: "Unable to load mail system support."
    // and the error noMailSupport.
    CMapiMail();

    // The error so far; reset to none.
    int TakeError();
    // Recipients separated by ';'.
    void AddRecipients(const char* text);
    void SetSubject(const char* text) { m_subject = text ? text : ""; }
    void AddAttachment(const char* path);
    // True when the mail went to the mail program; otherwise "Send Mail
    // failed to send message.".
    bool Send();

    CString m_body;

private:
    int m_error = none;
    CString m_program;
    CString m_subject;
    std::vector<CString> m_recipients;
    std::vector<CString> m_attachments;
};
