/*
 * Holds the list of materials, fills it from the settings or from a built-in table, and gives out
 * Ids. The list owns its records through pointers, so a record stays at its address while others
 * are added or removed. New and copied materials take the Id after the largest in use, and lookups
 * by Id scan from the front, so the first of two equal Ids is the one found. A load replaces the
 * whole list, but only once the stored count has passed its range check.
 */
#include "wing/model/Materials.h"
#include "wing/model/IdLookup.h"

#include "core/IniFile.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace {

struct DefaultMaterial
{
    const char* name;
    int32_t type;
    double weight;
};

// The types are the values of CMaterial::WeightType: 1 per volume, 2 per area. The weights are in
// the base units, so 0.8 for a covering shows as 80 gr/mq.
constexpr DefaultMaterial kDefaults[] = {
    {"Ultra Light Balsa", 1, 70.0},
    {"Light Balsa", 1, 90.0},
    {"Light Medium Balsa", 1, 100.0},
    {"Medium Balsa", 1, 125.0},
    {"Medium Hard Balsa", 1, 175.0},
    {"Hard Balsa", 1, 225.0},
    {"Very Light Plywood (Balsa)", 1, 200.0},
    {"Light Plywood", 1, 450.0},
    {"Medium Plywood", 1, 650.0},
    {"Hard Plywood", 1, 850.0},
    {"Obeche", 1, 390.0},
    {"Spruce", 1, 450.0},
    {"Pine", 1, 500.0},
    {"Birch", 1, 650.0},
    {"Beech", 1, 800.0},
    {"Light Foam", 1, 25.0},
    {"Medium Foam", 1, 35.0},
    {"Hard Foam", 1, 50.0},
    {"Carbon fiber", 1, 1500.0},
    {"Fiberglass", 1, 2500.0},
    {"Very light covering", 2, 0.3},
    {"Light covering", 2, 0.6},
    {"Oracover", 2, 0.8},
    {"Solartex", 2, 0.9},
};

constexpr const char* kSection = "MAT";

} // namespace

int CMaterials::LoadDatabase()
{
    CIniFile ini;
    return LoadFrom(ini);
}

void CMaterials::SaveDatabase() const
{
    CIniFile ini;
    SaveTo(ini);
}

int CMaterials::LoadFrom(CIniFile& ini)
{
    // A missing count reads as 0 and so ends in the defaults, as does a database saved empty.
    const int count = ini.GetInt(kSection, "Num", 0);
    if (count < 0 || count > kMaxStoredMaterials)
        return 0;
    RemoveAll();
    // AddNew's Id without its scan of the list: a long database would read
    // in quadratic time.
    int32_t largest = 0;
    for (int i = 0; i < count; ++i) {
        auto material = std::make_unique<CMaterial>();
        // Set before Load, which keeps it when the section has no Id. Stored Ids 3, none, 7 give
        // 3, 4, 7.
        material->m_Id = NextIdAfter(largest);
        material->Load(ini, i, nullptr);
        // The maximum, as stored Ids need not ascend and may be negative.
        largest = std::max(largest, material->m_Id);
        m_materials.push_back(std::move(material));
    }
    if (count == 0)
        FillDefaults();
    return 1;
}

void CMaterials::SaveTo(CIniFile& ini) const
{
    ini.WriteInt(kSection, "Num", GetSize());
    for (int i = 0; i < GetSize(); ++i)
        m_materials[i]->Save(ini, i, nullptr);
}

void CMaterials::FillDefaults()
{
    for (const DefaultMaterial& entry : kDefaults) {
        CMaterial& material = *AddNew();
        material.m_Nome = entry.name;
        material.m_TipoPeso = entry.type;
        material.m_Peso = entry.weight;
    }
}

int32_t CMaterials::GetMaxId() const
{
    int32_t largest = 0;
    for (const auto& material : m_materials)
        largest = std::max(largest, material->m_Id);
    return largest;
}

int32_t CMaterials::NextIdAfter(int32_t largest) const
{
    if (largest < std::numeric_limits<int32_t>::max())
        return largest + 1;
    // With the Ids 1, 2, 4 and the largest int in use, the answer is 3.
    std::vector<int32_t> used;
    for (const auto& material : m_materials)
        used.push_back(material->m_Id);
    return SmallestFreeId(std::move(used));
}

int CMaterials::FindIndexById(int32_t id) const
{
    for (int i = 0; i < GetSize(); ++i) {
        if (m_materials[i]->m_Id == id)
            return i;
    }
    return -1;
}

CMaterial* CMaterials::GetById(int32_t id) const
{
    const int index = FindIndexById(id);
    return index < 0 ? nullptr : GetAt(index);
}

// The list keeps ownership; the pointer holds until the record is removed or the list is reloaded.
CMaterial* CMaterials::AddNew()
{
    auto material = std::make_unique<CMaterial>();
    material->m_Id = NextIdAfter(GetMaxId());
    m_materials.push_back(std::move(material));
    return m_materials.back().get();
}

int CMaterials::AddCopy(const CMaterial& material)
{
    auto copy = std::make_unique<CMaterial>(material);
    // The copy never keeps the source's Id, which may already be in the list.
    copy->m_Id = NextIdAfter(GetMaxId());
    m_materials.push_back(std::move(copy));
    return GetSize() - 1;
}

void CMaterials::InsertCopyById(const CMaterial& material)
{
    if (material.m_Id <= 0) {
        AddCopy(material);
        return;
    }
    // The copy keeps its Id and goes before the first larger one: 4 into 1, 3, 5 lands before the
    // 5. In an ascending list an equal Id lands behind the one already there, which lookups go on
    // finding.
    const auto larger = std::find_if(m_materials.begin(), m_materials.end(), [&](const auto& m) {
        return m->m_Id > material.m_Id;
    });
    m_materials.insert(larger, std::make_unique<CMaterial>(material));
}

void CMaterials::RemoveById(int32_t id)
{
    const int index = FindIndexById(id);
    if (index >= 0)
        m_materials.erase(m_materials.begin() + index);
}

// An unknown Id falls back to the first material, whose Id the target then takes too; an empty
// list leaves the target unchanged.
void CMaterials::CopyMaterialTo(CMaterial& target, int32_t id) const
{
    if (const CMaterial* material = GetById(id))
        target = *material;
    else if (!m_materials.empty())
        target = *m_materials.front();
}
