#pragma once

#include "platform/widgets/Wnd.h"

// A progress bar.
class CProgressCtrl : public CWnd {
public:
    void SetRange32(int low, int high);
    void GetRange(int& low, int& high) const;
    // Clamped to the range, as the bar shows it.
    int SetPos(int position);
    int GetPos() const;
    void SetStep(int step) { m_step = step; }
    int StepIt();

private:
    int m_step = 10;
};
