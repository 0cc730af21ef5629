/*
 * Builds an up-down control from two auto-repeating tool buttons stacked in a plain box widget.
 * Each click, including those that auto-repeat makes while an arrow is held, goes to the parent as
 * a WM_NOTIFY with the control's id and a step of -1 or +1.
 */
#include "platform/widgets/SpinButtonCtrl.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Held down, an arrow steps again at this pace.
constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 60;

QToolButton* MakeArrow(QWidget& box, Qt::ArrowType arrow)
{
    auto* button = new QToolButton(&box);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(kRepeatDelayMs);
    button->setAutoRepeatInterval(kRepeatIntervalMs);
    // Pressing an arrow must not take the keyboard focus from the field being stepped.
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

}  // namespace

bool CSpinButtonCtrl::Create(CWnd* parent, UINT id, const CRect& rect)
{
    auto* box = new QWidget(parent ? parent->GetWidget() : nullptr);
    box->setProperty("ctrlId", id);
    box->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const auto& [arrow, delta] : {std::pair{Qt::UpArrow, -1}, std::pair{Qt::DownArrow, 1}}) {
        QToolButton* button = MakeArrow(*box, arrow);
        layout->addWidget(button);
        // The box is the connection's context, so the lambda and its captured this are dropped
        // together with the widget.
        QObject::connect(button, &QToolButton::clicked, box,
                         [this, step = delta] { SendToParent(*this, WM_NOTIFY, GetDlgCtrlID(), step); });
    }
    Attach(box, true);
    box->show();
    return true;
}
