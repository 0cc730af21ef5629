#pragma once

#include "wing/model/Material.h"

#include <memory>
#include <vector>

class CIniFile;

// The materials database of the program's settings, shared by all projects.
class CMaterials
{
public:
    // A stored count beyond it is damage: the list is then left as it was.
    static constexpr int kMaxStoredMaterials = 100000;

    int GetSize() const { return static_cast<int>(m_materials.size()); }
    CMaterial* GetAt(int index) const { return m_materials[index].get(); }
    void RemoveAll() { m_materials.clear(); }

    int LoadDatabase();
    void SaveDatabase() const;
    // 0, the list unchanged, for a stored count out of range.
    int LoadFrom(CIniFile& ini);
    void SaveTo(CIniFile& ini) const;
    void FillDefaults();

    int32_t GetMaxId() const;
    int FindIndexById(int32_t id) const;
    CMaterial* GetById(int32_t id) const;
    CMaterial* AddNew();
    int AddCopy(const CMaterial& material);
    void InsertCopyById(const CMaterial& material);
    void RemoveById(int32_t id);
    void CopyMaterialTo(CMaterial& target, int32_t id) const;

private:
    // The Id after the largest; past the largest int, the smallest positive
    // Id not in use, as a negative Id would store nothing but itself.
    int32_t NextIdAfter(int32_t largest) const;

    std::vector<std::unique_ptr<CMaterial>> m_materials;
};
