/*
 * Gathers the parts of a mail and passes them all to xdg-email as the arguments of one run,
 * waiting for it to end. The constructor looks the tool up; if it is not found, Send returns false
 * without a second message. Send leaves the lists as they are, so another Send passes the same
 * recipients and attachments again.
 */
#include "app/MapiMail.h"

#include "platform/ProcessLauncher.h"
#include "platform/Reporter.h"
#include "platform/widgets/WaitCursor.h"

#include <memory>

namespace {

constexpr unsigned kNoMailSupport = 61840;
constexpr unsigned kSendFailed = 61842;

}  // namespace

CMapiMail::CMapiMail() : m_program(FindProgramOnPath("xdg-email"))
{
    if (m_program.IsEmpty()) {
        m_error = noMailSupport;
        AfxMessageBox(kNoMailSupport, MessageKind::Error);
    }
}

int CMapiMail::TakeError()
{
    const int error = m_error;
    m_error = none;
    return error;
}

void CMapiMail::AddRecipients(const char* text)
{
    CString rest(text ? text : "");
    while (!rest.IsEmpty()) {
        const int separator = rest.Find(';');
        CString address = separator < 0 ? rest : rest.Left(separator);
        rest = separator < 0 ? CString() : rest.Mid(separator + 1);
        address.Trim();
        // Empty pieces are dropped, and so is one starting with '-', which the tool would take for
        // an option: "anna; ;--attach" adds only "anna".
        if (!address.IsEmpty() && address[0] != '-')
            m_recipients.push_back(address);
    }
}

void CMapiMail::AddAttachment(const char* path)
{
    if (path && *path)
        m_attachments.push_back(path);
}

bool CMapiMail::Send()
{
    if (m_program.IsEmpty())
        return false;
    auto wait = std::make_unique<CWaitCursor>();
    std::vector<std::string> args = {"--utf8", "--subject", m_subject.str(), "--body", m_body.str()};
    for (const CString& attachment : m_attachments) {
        args.push_back("--attach");
        args.push_back(attachment.str());
    }
    for (const CString& recipient : m_recipients)
        args.push_back(recipient.str());
    const auto result = SpawnAndWait(m_program.str(), args);
    // Ends the wait cursor before the message box below can open.
    wait.reset();
    if (result == 0)
        return true;
    AfxMessageBox(kSendFailed, MessageKind::Error);
    return false;
}
