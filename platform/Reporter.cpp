/*
 * Routes messages and progress to the current reporter, which is the calling thread's own when it
 * has one, else the process-wide one, else a stderr fallback. The choice is made anew at each call
 * to Reporter(). The guard classes save the pointer they replace and put it back when destroyed,
 * so nested guards must end in reverse order, on the thread that made them. Reporters are held by
 * plain pointer and must outlive their installation.
 */
#include "platform/Reporter.h"

#include "platform/StringTable.h"

#include <atomic>
#include <cstdio>

namespace {

class CStderrReporter : public IReporter {
public:
    Answer ShowMessage(const CString& text, MessageKind kind, const CString& caption) override
    {
        // Indexed by the numeric value of MessageKind, so the order must follow the enum.
        static const char* const kNames[] = {"info", "warning", "error", "question", "question"};
        std::fprintf(stderr, "[%s]%s%s %s\n", kNames[static_cast<int>(kind)], caption.IsEmpty() ? "" : " ",
                     caption.c_str(), text.c_str());
        return kind == MessageKind::Question || kind == MessageKind::QuestionOrCancel ? Answer::Yes : Answer::Ok;
    }

    bool Progress(int, const CString&) override { return true; }
};

CStderrReporter& DefaultReporter()
{
    static CStderrReporter reporter;
    return reporter;
}

std::atomic<IReporter*> g_current{nullptr};
thread_local IReporter* t_current = nullptr;

}  // namespace

IReporter::~IReporter() = default;

IReporter& Reporter()
{
    // The thread's pointer is tested first, so a worker with its own reporter is unaffected by
    // SetReporter.
    IReporter* current = t_current ? t_current : g_current.load();
    return current ? *current : DefaultReporter();
}

void SetReporter(IReporter* reporter) { g_current.store(reporter); }

Answer CRecordingReporter::ShowMessage(const CString& text, MessageKind kind, const CString& caption)
{
    messages.push_back(Message{text, kind, caption});
    if (answers.empty())
        return Answer::Ok;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

bool CRecordingReporter::Progress(int percent, const CString& text)
{
    progress.emplace_back(percent, text);
    return keepGoing;
}

CScopedReporter::CScopedReporter(IReporter& reporter)
    : m_previous(t_current ? t_current : g_current.load()), m_threadOnly(t_current != nullptr)
{
    // The destructor restores the same slot that was replaced here. A saved null brings the stderr
    // reporter back.
    if (m_threadOnly)
        t_current = &reporter;
    else
        SetReporter(&reporter);
}

CScopedReporter::~CScopedReporter()
{
    if (m_threadOnly)
        t_current = m_previous;
    else
        SetReporter(m_previous);
}

CThreadReporter::CThreadReporter(IReporter& reporter) : m_previous(t_current) { t_current = &reporter; }

CThreadReporter::~CThreadReporter() { t_current = m_previous; }

Answer AfxMessageBox(const CString& text, MessageKind kind) { return Reporter().ShowMessage(text, kind); }

Answer AfxMessageBox(unsigned stringId, MessageKind kind)
{
    CString text = LoadResString(stringId);
    // An id whose text loads empty still shows something, such as "(message 57)".
    if (text.IsEmpty())
        text.Format("(message %u)", stringId);
    return Reporter().ShowMessage(text, kind);
}
