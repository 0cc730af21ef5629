#include "ui/NumberFieldParent.h"

#include "platform/widgets/Wnd.h"

void NotifyNumberFieldParent(const CWnd& field, CWnd* changed)
{
    if (auto* parent = dynamic_cast<CNumberFieldParent*>(field.GetParent()))
        parent->OnNumberField(changed);
}
