/*
 * Hosts a QSlider that paints its own tick marks and reports the user's moves to one handler. The
 * tick positions live in the control's state, so they can be set before Create, and each change is
 * copied to the widget for painting. SetRange and SetPos block the slider's signals, so a change
 * made by the program does not call the handler. Without a widget the range and position read as
 * 0.
 */
#include "platform/widgets/SliderCtrl.h"

#include "platform/widgets/HandlerGuard.h"

#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

// The handler is looked up here at each report, so it can be set or replaced before or after
// Create.
struct CSliderCtrl::State {
    std::vector<int> tics;
    std::function<void(int)> changed;
};

namespace {

constexpr int kTickLength = 4;

// Draws the caller's tick marks under the groove, where the style puts the
// thumb's centre for each position.
class CSliderWidget : public QSlider {
public:
    explicit CSliderWidget(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

    std::vector<int> tics;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QSlider::paintEvent(event);
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        // The handle's left edge travels the width less the handle, and half a handle more gives
        // its centre. For a width of 210, a handle of 10 and a range of 0 to 100, tick 25 lands at
        // 50 + 5 = 55.
        const int span = width() - handle.width();
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        for (const int tic : tics) {
            if (tic < minimum() || tic > maximum())
                continue;
            const int x = QStyle::sliderPositionFromValue(minimum(), maximum(), tic, span) + handle.width() / 2;
            painter.drawLine(x, height() - kTickLength, x, height() - 1);
        }
    }
};

// Null before Create, which the callers take as having nothing to update.
CSliderWidget* Slider(const CWnd& wnd) { return dynamic_cast<CSliderWidget*>(wnd.GetWidget()); }

}  // namespace

CSliderCtrl::CSliderCtrl() : m_state(std::make_unique<State>()) {}

CSliderCtrl::~CSliderCtrl()
{
    // The widget's signals must not reach this object once it is gone.
    if (QSlider* slider = Slider(*this))
        QObject::disconnect(slider, nullptr, nullptr, nullptr);
}

bool CSliderCtrl::Create(CWnd* parent, UINT id, const CRect& rect)
{
    auto* slider = new CSliderWidget(parent ? parent->GetWidget() : nullptr);
    slider->tics = m_state->tics;
    slider->setProperty("ctrlId", id);
    slider->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    slider->setFocusPolicy(Qt::StrongFocus);
    const auto report = [this] {
        if (m_state->changed)
            RunHandler(HandlerPlace(typeid(*this), "OnChanged").c_str(), [this] { m_state->changed(GetPos()); });
    };
    // A drag changes the value many times while the thumb is down, and those changes are filtered
    // out below; this signal reports the final position. Letting go without having moved the thumb
    // reports too.
    QObject::connect(slider, &QSlider::sliderReleased, slider, report);
    // Keys, page clicks and the wheel move the value without a press of the thumb.
    QObject::connect(slider, &QSlider::valueChanged, slider, [slider, report] {
        if (!slider->isSliderDown())
            report();
    });
    Attach(slider, true);
    slider->show();
    return true;
}

// A maximum below the minimum is raised to it, so 10 and 5 give the single position 10. If the new
// range forces the position to change, that goes unreported as well.
void CSliderCtrl::SetRange(int minimum, int maximum)
{
    if (QSlider* slider = Slider(*this)) {
        const QSignalBlocker quiet(slider);
        slider->setRange(minimum, std::max(minimum, maximum));
    }
}

int CSliderCtrl::GetRangeMin() const
{
    const QSlider* slider = Slider(*this);
    return slider ? slider->minimum() : 0;
}

int CSliderCtrl::GetRangeMax() const
{
    const QSlider* slider = Slider(*this);
    return slider ? slider->maximum() : 0;
}

void CSliderCtrl::SetPos(int position)
{
    if (QSlider* slider = Slider(*this)) {
        const QSignalBlocker quiet(slider);
        slider->setValue(position);
    }
}

int CSliderCtrl::GetPos() const
{
    const QSlider* slider = Slider(*this);
    return slider ? slider->value() : 0;
}

// A position already present is not added again; the others keep the order in which they came.
void CSliderCtrl::SetTic(int position)
{
    if (std::find(m_state->tics.begin(), m_state->tics.end(), position) == m_state->tics.end())
        m_state->tics.push_back(position);
    if (CSliderWidget* slider = Slider(*this)) {
        slider->tics = m_state->tics;
        slider->update();
    }
}

void CSliderCtrl::ClearTics()
{
    m_state->tics.clear();
    if (CSliderWidget* slider = Slider(*this)) {
        slider->tics = m_state->tics;
        slider->update();
    }
}

// The reference points into the live list, so later SetTic and ClearTics calls show through it.
const std::vector<int>& CSliderCtrl::GetTics() const { return m_state->tics; }

// Replaces the previous handler; an empty function turns reporting off.
void CSliderCtrl::SetChangedHandler(std::function<void(int position)> changed)
{
    m_state->changed = std::move(changed);
}
