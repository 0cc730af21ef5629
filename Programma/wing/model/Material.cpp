/*
 * Keeps a material in an ini section of its own and turns its weight into text in the units in
 * force. One table, looked up by weight type, gives the type names, unit texts and factors, so the
 * three agree for a type. The weight is held in a single base unit and multiplied only for
 * display, so a switch between millimetres and inches changes no stored number. Loading and saving
 * walk the same field list, which keeps their keys alike.
 */
#include "wing/model/Material.h"

#include "wing/model/MaterialCombo.h"
#include "wing/model/Materials.h"
#include "wing/model/StoredFields.h"

#include "core/DialUnitaMisura.h"
#include "core/Globals.h"

#include <cmath>

namespace {

struct WeightUnit
{
    int32_t type;
    const char* name;
    const char* mmUnit;
    double mmFactor;
    const char* inchUnit;
    double inchFactor;
};

// The factors multiply the stored weight, which for areas is per square decimetre: 0.8 shows as
// 0.8 * 100 = 80 gr/mq, or as about 0.262 oz/sq ft. The row order is also the index that
// GetWeightTypeIndex and SetWeightTypeIndex exchange.
constexpr WeightUnit kUnits[] = {
    {CMaterial::kPerVolume, "Weight/Volume", "gr/dmc", 1.0, "oz/cu ft", 0.9988475054297503},
    {CMaterial::kPerArea, "Weight/Area", "gr/mq", 100.0, "oz/sq ft", 0.32770650043199956},
    {CMaterial::kPerLength, "Weight/Length", "gr/dm", 1.0, "oz/ft", 0.10751514855951524},
};

const WeightUnit* FindUnit(int32_t type)
{
    for (const WeightUnit& unit : kUnits) {
        if (unit.type == type)
            return &unit;
    }
    return nullptr;
}

bool InchMode()
{
    // With no units object the answer is millimetres.
    return g_UnitsOfMeasure && g_UnitsOfMeasure->IsInches();
}

// The stored keys in their order; a material without an Id (below 0)
// stores nothing else.
template <class Material, class Visit>
void VisitStoredFields(Material& m, Visit&& v)
{
    using namespace StoredFields;
    // The Id goes first because the test after it uses the value just read.
    v(AnyInt("Id"), m.m_Id);
    if (m.m_Id < 0)
        return;
    v(Text("Nome"), m.m_Nome);
    v(Text("Descrizione"), m.m_Descrizione);
    v(AnyInt("TipoPeso"), m.m_TipoPeso);
    v(Finite("Peso"), m.m_Peso);
}

} // namespace

void CMaterial::SetDefault()
{
    m_Nome = "Default";
    m_TipoPeso = kPerVolume;
    m_Peso = 0.0;
    m_Id = -1;
}

CString CMaterial::GetSectionName(int index, const char* ownerSection)
{
    const CString name = CString::Formatted("MAT_#%i", index);
    if (!ownerSection || !*ownerSection)
        return name;
    return CString(ownerSection) + "_" + name;
}

void CMaterial::Load(CIniFile& ini, int index, const char* ownerSection)
{
    VisitStoredFields(*this, StoredFields::Reader(ini, GetSectionName(index, ownerSection)));
}

void CMaterial::Save(CIniFile& ini, int index, const char* ownerSection) const
{
    VisitStoredFields(*this, StoredFields::Writer(ini, GetSectionName(index, ownerSection)));
}

CString CMaterial::GetWeightTypeName() const
{
    const WeightUnit* unit = FindUnit(m_TipoPeso);
    return unit ? unit->name : "";
}

CString CMaterial::GetUnitText() const
{
    const WeightUnit* unit = FindUnit(m_TipoPeso);
    if (!unit)
        return "";
    return InchMode() ? unit->inchUnit : unit->mmUnit;
}

double CMaterial::GetUnitFactor() const
{
    const WeightUnit* unit = FindUnit(m_TipoPeso);
    if (!unit)
        return 1.0;
    return InchMode() ? unit->inchFactor : unit->mmFactor;
}

int CMaterial::GetWeightTypeIndex() const
{
    for (int i = 0; i < 3; ++i) {
        if (kUnits[i].type == m_TipoPeso)
            return i;
    }
    // An unknown type answers the first row here, while its name and unit text are empty and its
    // factor is 1.
    return 0;
}

void CMaterial::SetWeightTypeIndex(int index)
{
    if (index >= 0 && index < 3)
        m_TipoPeso = kUnits[index].type;
}

CString CMaterial::FormatWeight() const
{
    return CString::Formatted("%.5lf %s", GetWeightInUnits(), GetUnitText().c_str());
}

void CMaterial::FillCombo(IMaterialCombo& combo, const CMaterials& list, int typeMask,
                          const CMaterial* defaultMaterial) const
{
    combo.ResetContent();
    int selected = -1;
    if (defaultMaterial) {
        selected = combo.AddString(CString::Formatted(
            "%s = #%li %s - %s", "Default", static_cast<long>(defaultMaterial->m_Id),
            defaultMaterial->m_Nome.c_str(), defaultMaterial->FormatWeight().c_str()));
        // -1 marks the default entry, whose text shows the default's own Id.
        combo.SetItemData(selected, -1);
    }
    for (int i = 0; i < list.GetSize(); ++i) {
        const CMaterial& material = *list.GetAt(i);
        // The types are single bits, so a mask of 3 lists weights per volume and per area and
        // skips those per length (4 & 3 = 0).
        if ((material.m_TipoPeso & typeMask) == 0)
            continue;
        const int index = combo.AddString(CString::Formatted(
            "#%li %s - %s", static_cast<long>(material.m_Id), material.m_Nome.c_str(),
            material.FormatWeight().c_str()));
        combo.SetItemData(index, material.m_Id);
        // A match replaces the default entry chosen above; with neither, the selection stays -1,
        // none.
        if (material.m_Id == m_Id)
            selected = index;
    }
    combo.SetCurSel(selected);
}
