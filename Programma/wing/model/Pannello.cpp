/*
 * Ties a panel to its surroundings. The constructor gives the sections and rib lists the panel's
 * address, and the getters fetch project values through the owner list at each call, so the panel
 * keeps no copy that could go stale. Without a list or project they answer null, zero or false,
 * and the index is -1.
 */
#include "wing/model/Pannello.h"

#include "wing/model/Pannelli.h"
#include "wing/model/WingProject.h"

CPannello::CPannello()
{
    // These members refer back to this object, so it must stay at its address while they use it.
    m_RootSection.SetPanel(this);
    m_TipSection.SetPanel(this);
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

int CPannello::GetSectionPointCount() const
{
    const IWingProject* project = GetProject();
    return project ? project->GetSectionPointCount() : 0;
}

int CPannello::GetRibsInterpolationType() const
{
    const IWingProject* project = GetProject();
    return project ? project->GetRibsInterpolationType() : 0;
}

double CPannello::GetWashoutApplicationPerc() const
{
    const IWingProject* project = GetProject();
    return project ? project->GetWashoutApplicationPerc() : 0.0;
}

double CPannello::GetDistanzaFraSemialiMM() const
{
    const IWingProject* project = GetProject();
    return project ? project->GetDistanzaFraSemialiMM() : 0.0;
}

bool CPannello::AppliesRootVertCorrection() const
{
    const IWingProject* project = GetProject();
    return project && project->GetApplyRootVert() != 0;
}
