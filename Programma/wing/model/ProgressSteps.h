#pragma once

#include "platform/CString.h"
#include "platform/Reporter.h"

// A pass's progress through the reporter, from 0 to 100 % in equal steps;
// silent when not shown or without steps, and closed however the pass ends.
class ProgressSteps
{
public:
    ProgressSteps(bool show, int total, CString text) : m_show(show && total > 0), m_total(total), m_text(text)
    {
        if (m_show)
            Reporter().Progress(0, m_text);
    }
    ~ProgressSteps()
    {
        if (m_show)
            Reporter().Progress(100, m_text);
    }
    ProgressSteps(const ProgressSteps&) = delete;
    ProgressSteps& operator=(const ProgressSteps&) = delete;

    void Step()
    {
        ++m_done;
        if (m_show)
            Reporter().Progress(static_cast<int>(100LL * m_done / m_total), m_text);
    }

private:
    bool m_show;
    int m_total;
    int m_done = 0;
    CString m_text;
};
