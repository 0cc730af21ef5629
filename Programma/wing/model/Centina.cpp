#include "wing/model/Centina.h"

#include "wing/model/Centine.h"
#include "wing/model/Pannello.h"

CPannello* CCentina::GetPanel() const
{
    return m_pOwner ? m_pOwner->GetOwner() : nullptr;
}

IWingProject* CCentina::GetProject() const
{
    const CPannello* panel = GetPanel();
    return panel ? panel->GetProject() : nullptr;
}
