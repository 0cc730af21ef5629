/*
 * Forwards range and position to the attached QProgressBar; without one, setters do nothing and
 * getters give 0.
 */
#include "platform/widgets/ProgressCtrl.h"

#include <QProgressBar>

#include <algorithm>

namespace {

QProgressBar* Bar(const CWnd& wnd) { return qobject_cast<QProgressBar*>(wnd.GetWidget()); }

}  // namespace

void CProgressCtrl::SetRange32(int low, int high)
{
    if (QProgressBar* bar = Bar(*this))
        bar->setRange(low, high);
}

void CProgressCtrl::GetRange(int& low, int& high) const
{
    const QProgressBar* bar = Bar(*this);
    low = bar ? bar->minimum() : 0;
    high = bar ? bar->maximum() : 0;
}

int CProgressCtrl::SetPos(int position)
{
    QProgressBar* bar = Bar(*this);
    if (!bar)
        return 0;
    const int previous = bar->value();
    // QProgressBar ignores a value outside its range, so without the clamp an overshoot would
    // leave the bar where it was.
    bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
    return previous;
}

int CProgressCtrl::GetPos() const
{
    const QProgressBar* bar = Bar(*this);
    return bar ? bar->value() : 0;
}

int CProgressCtrl::StepIt()
{
    const int previous = GetPos();
    // In a range of 0 to 100 with step 10, a step from 95 ends at 100 and returns 95.
    SetPos(previous + m_step);
    return previous;
}
