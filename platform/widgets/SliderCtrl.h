#pragma once

#include "platform/widgets/Wnd.h"

#include <functional>
#include <memory>
#include <vector>

// A horizontal slider over a range of whole positions with tick marks where
// the caller puts them. Its changed handler hears the position the user
// leaves it at: when the mouse lets the thumb go, and at each step of a key,
// page click or wheel (a drag itself reports nothing until it ends).
class CSliderCtrl : public CWnd {
public:
    CSliderCtrl();
    ~CSliderCtrl() override;

    bool Create(CWnd* parent, UINT id, const CRect& rect);

    void SetRange(int minimum, int maximum);
    int GetRangeMin() const;
    int GetRangeMax() const;
    // Kept inside the range.
    void SetPos(int position);
    int GetPos() const;
    // A tick mark at the position; positions outside the range are kept for a later range.
    void SetTic(int position);
    void ClearTics();
    const std::vector<int>& GetTics() const;
    void SetChangedHandler(std::function<void(int position)> changed);

private:
    struct State;
    std::unique_ptr<State> m_state;
};
