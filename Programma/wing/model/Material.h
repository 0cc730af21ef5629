#pragma once

#include "platform/CString.h"

#include <cstdint>

class CIniFile;
class CMaterials;
class IMaterialCombo;

// The weight of a wing part's material per volume, area or length, with
// its stored form and the texts the dialogs show.
class CMaterial
{
public:
    enum WeightType { kPerVolume = 1, kPerArea = 2, kPerLength = 4 };

    CMaterial() = default;
    virtual ~CMaterial() = default;
    CMaterial(const CMaterial&) = default;
    CMaterial& operator=(const CMaterial&) = default;

    // Everything but the description back to the defaults.
    void SetDefault();

    // Missing keys, and stored numbers that are not finite, keep the
    // current values.
    void Load(CIniFile& ini, int index, const char* ownerSection);
    void Save(CIniFile& ini, int index, const char* ownerSection) const;
    static CString GetSectionName(int index, const char* ownerSection);

    int32_t GetId() const { return m_Id; }
    void SetId(int32_t id) { m_Id = id; }

    CString GetWeightTypeName() const;
    CString GetUnitText() const;
    int GetWeightTypeIndex() const;
    void SetWeightTypeIndex(int index);
    double GetUnitFactor() const;
    double GetWeightInUnits() const { return m_Peso * GetUnitFactor(); }
    CString FormatWeight() const;

    // Lists the materials whose type shares a bit with the mask, selecting
    // this material's entry, or the default's when given and none matches.
    void FillCombo(IMaterialCombo& combo, const CMaterials& list, int typeMask,
                   const CMaterial* defaultMaterial) const;

    CString m_Nome = "Default";
    CString m_Descrizione;
    int32_t m_TipoPeso = kPerVolume;
    double m_Peso = 0.0;
    int32_t m_Id = -1;
};
