#include "wing/model/Pannello.h"

#include "wing/model/Pannelli.h"

CPannello::CPannello()
{
    m_Centine.SetOwner(this);
    m_CentineAux.SetOwner(this);
    m_CentineAngled.SetOwner(this);
}

CString CPannello::GetSectionName(int index)
{
    return CString::Formatted("Pannello_#%i", index);
}

IWingProject* CPannello::GetProject() const
{
    return m_pOwner ? m_pOwner->GetProject() : nullptr;
}

int CPannello::GetIndex() const
{
    return m_pOwner ? m_pOwner->FindIndex(this) : -1;
}
