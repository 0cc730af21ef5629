/*
 * Runs a drawing read on a worker thread while the calling thread serves the progress window. The
 * two meet in CWorkerReporter, whose mutex guards the percentage, the pending message, its answer
 * and the cancelled and finished flags. The worker posts a message and sleeps until Serve replies;
 * Serve returns only after Finish. Cancelling is a request: the read goes on until it heeds the
 * result of Progress or ends by itself.
 */
#include "cad/ui/BackgroundDrawingRead.h"

#include "drawing/document/CadDrawing.h"
#include "platform/Reporter.h"
#include "ui/DialProgress.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// Often enough for the window to repaint several times a second.
constexpr std::chrono::milliseconds kPaintInterval{40};

// Picks the refusing answer that the kind of message offers; a plain notice has only Ok.
Answer Declined(MessageKind kind)
{
    if (kind == MessageKind::QuestionOrCancel)
        return Answer::Cancel;
    return kind == MessageKind::Question ? Answer::No : Answer::Ok;
}

// The worker's reporter: progress is kept for the user-interface thread,
// messages are handed over to it and their answers waited for. Once
// cancelled, progress asks to stop and questions are declined.
class CWorkerReporter : public IReporter {
public:
    Answer ShowMessage(const CString& text, MessageKind kind, const CString& caption) override
    {
        std::unique_lock lock(m_mutex);
        if (m_cancelled)
            return Declined(kind);
        m_message = Message{text, kind, caption};
        m_changed.notify_all();
        // Reply empties m_message, and that is the signal that m_answer is ready.
        m_changed.wait(lock, [this] { return !m_message; });
        return m_answer;
    }

    bool Progress(int percent, const CString&) override
    {
        const std::lock_guard lock(m_mutex);
        m_percent = percent;
        return !m_cancelled;
    }

    void Finish()
    {
        const std::lock_guard lock(m_mutex);
        m_finished = true;
        // Wakes Serve at once instead of letting it sleep out the interval.
        m_changed.notify_all();
    }

    // Runs on the user-interface thread until the worker finishes.
    // A window that goes away (the program quitting) cancels.
    void Serve(CDialProgress& dialog, bool shown)
    {
        std::unique_lock lock(m_mutex);
        while (!m_finished) {
            m_changed.wait_for(lock, kPaintInterval, [this] { return m_finished || m_message; });
            if (m_message) {
                const Message message = *m_message;
                // Released while the box is open, since the answer may take long. The worker stays
                // blocked, because m_message is still set.
                lock.unlock();
                const Answer answer = Reporter().ShowMessage(message.text, message.kind, message.caption);
                lock.lock();
                Reply(answer);
                continue;
            }
            const int percent = m_percent;
            lock.unlock();
            dialog.SetPosition(percent);
            // A window that was never created must not count as closed, or the read would be
            // cancelled on the first round.
            const bool cancel = dialog.IsCancelled() || (shown && !dialog.IsWindow());
            lock.lock();
            if (cancel && !m_cancelled) {
                m_cancelled = true;
                // A message may have arrived while the mutex was free; it is declined here, so
                // that it is not shown after the cancel.
                if (m_message)
                    Reply(Declined(m_message->kind));
            }
        }
    }

    bool Cancelled() const
    {
        const std::lock_guard lock(m_mutex);
        return m_cancelled;
    }

private:
    struct Message {
        CString text;
        MessageKind kind;
        CString caption;
    };

    // Called with the mutex held.
    void Reply(Answer answer)
    {
        m_answer = answer;
        m_message.reset();
        m_changed.notify_all();
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<Message> m_message;
    Answer m_answer = Answer::Ok;
    int m_percent = 0;
    bool m_cancelled = false;
    bool m_finished = false;
};

}  // namespace

BackgroundReadResult ReadDrawingInBackground(const std::function<int(CCadDrawing&)>& read)
{
    BackgroundReadResult outcome;
    auto scratch = std::make_unique<CCadDrawing>();
    CWorkerReporter reporter;
    CDialProgress dialog(0, true);
    const bool shown = dialog.Create();
    std::exception_ptr failure;
    std::thread worker([&] {
        const CThreadReporter scope(reporter);
        try {
            outcome.result = read(*scratch);
        } catch (...) {
            // An exception that left the thread function would end the program, so it is carried
            // over to the caller's thread.
            failure = std::current_exception();
        }
        // Outside the try block, so that a failed read also lets Serve return.
        reporter.Finish();
    });
    reporter.Serve(dialog, shown);
    // The result and the failure are written without the mutex, so they may be read only after the
    // join.
    worker.join();
    dialog.DestroyWindow();
    if (failure)
        std::rethrow_exception(failure);
    outcome.cancelled = reporter.Cancelled();
    // Cancelling wins even over a read that still completed: its drawing is discarded.
    if (outcome.cancelled)
        outcome.result = 0;
    else if (outcome.result)
        outcome.drawing = std::move(scratch);
    return outcome;
}
