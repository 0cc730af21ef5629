#pragma once

#include <memory>

class CWnd;

// A progress window's hold on the main window: the main window is disabled
// while the progress window exists (when it was enabled), and given back
// when it goes; a main window that was disabled already stays so, and the
// window that was in front comes back to the front instead.
class CProgressOwner {
public:
    // The owner is the main window, or the top-level window of the given one.
    explicit CProgressOwner(CWnd* owner = nullptr);
    ~CProgressOwner();
    CProgressOwner(const CProgressOwner&) = delete;
    CProgressOwner& operator=(const CProgressOwner&) = delete;

    bool DisabledOwner() const { return m_disabledOwner; }
    // Gives the owner back once; later calls do nothing.
    void Restore();

private:
    struct Windows;
    std::unique_ptr<Windows> m_windows;
    bool m_disabledOwner = false;
};
