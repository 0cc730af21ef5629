#pragma once

#include "platform/CString.h"

#include <deque>
#include <utility>
#include <vector>

// Question asks Yes or No; QuestionOrCancel offers Cancel as well.
enum class MessageKind { Info, Warning, Error, Question, QuestionOrCancel };
enum class Answer { Ok, Cancel, Yes, No };

// How model code tells the user something. The application installs one
// with real windows; tests install a CRecordingReporter.
class IReporter {
public:
    virtual Answer ShowMessage(const CString& text, MessageKind kind, const CString& caption = "") = 0;
    // Returns false when the user asked to stop.
    virtual bool Progress(int percent, const CString& text) = 0;
    virtual ~IReporter();
};

// The current reporter. The default one writes to stderr and answers Ok
// (Yes to a question).
IReporter& Reporter();
// Null restores the default. The caller keeps ownership.
void SetReporter(IReporter* reporter);

class CRecordingReporter : public IReporter {
public:
    struct Message {
        CString text;
        MessageKind kind;
        CString caption;
    };

    Answer ShowMessage(const CString& text, MessageKind kind, const CString& caption = "") override;
    bool Progress(int percent, const CString& text) override;

    std::vector<Message> messages;
    std::vector<std::pair<int, CString>> progress;
    // Answers handed out in order; Ok once empty.
    std::deque<Answer> answers;
    // What Progress returns.
    bool keepGoing = true;
};

// Installs a reporter for the lifetime of the object and puts back the one
// that was current before. On a thread with a reporter of its own (below)
// it replaces only that thread's.
class CScopedReporter {
public:
    explicit CScopedReporter(IReporter& reporter);
    ~CScopedReporter();
    CScopedReporter(const CScopedReporter&) = delete;
    CScopedReporter& operator=(const CScopedReporter&) = delete;

private:
    IReporter* m_previous;
    bool m_threadOnly;
};

// Gives the calling thread a reporter of its own for the lifetime of the
// object, so that a worker's messages and progress never reach the other
// threads' reporter.
class CThreadReporter {
public:
    explicit CThreadReporter(IReporter& reporter);
    ~CThreadReporter();
    CThreadReporter(const CThreadReporter&) = delete;
    CThreadReporter& operator=(const CThreadReporter&) = delete;

private:
    IReporter* m_previous;
};

Answer AfxMessageBox(const CString& text, MessageKind kind = MessageKind::Warning);
Answer AfxMessageBox(unsigned stringId, MessageKind kind = MessageKind::Warning);
