#include "wing/model/Pannello.h"

#include "wing/model/Pannelli.h"
#include "wing/model/StoredValues.h"
#include "wing/model/WingProject.h"

#include "drawing/entities/TLXCurves.h"

#include "core/IniFile.h"

#include "platform/File.h"
#include "platform/SafeFileWriter.h"

#include <cmath>
#include <vector>

namespace {

using namespace StoredValues;

enum class RealKind { Length, Angle, Fraction };

// The stored keys after the edge y values, in the order of the record; the
// same list drives Load, Save and the building-tab copy.
template <class Panel, class Visitor>
void VisitShapeKeys(Panel& p, Visitor& v)
{
    v.Real("SpessoreInizioTE", p.m_SpessoreInizioTE, RealKind::Length);
    v.Real("SpessoreFineTE", p.m_SpessoreFineTE, RealKind::Length);
    v.Int("PanelThicknessTransition", p.m_PanelThicknessTransition, 0, 2);
    v.Int("DiedroTipo", p.m_DiedroTipo, 0, 2);
    v.Real("DiedroAngolo", p.m_DiedroAngolo, RealKind::Angle);
    v.Real("DiedroElevazioneMM", p.m_DiedroElevazioneMM, RealKind::Length);
    v.Int("DiedroApplicatoA", p.m_DiedroApplicatoA, 0, 2);
    v.Int("WashoutTipoInizio", p.m_WashoutTipoInizio, 0, 1);
    v.Real("WashoutAngoloInizio", p.m_WashoutAngoloInizio, RealKind::Angle);
    v.Int("WashoutTipoFine", p.m_WashoutTipoFine, 0, 1);
    v.Real("WashoutAngoloFine", p.m_WashoutAngoloFine, RealKind::Angle);
    v.Int("WashoutTransition", p.m_WashoutTransition, 0, 1);
}

template <class Panel, class Visitor>
void VisitBuildingTabKeys(Panel& p, Visitor& v)
{
    v.Int("BTTipo", p.m_BTTipo, 0, 4);
    v.Int("BTTipoDiedro", p.m_BTTipoDiedro, 0, 2);
    v.Int("BT_APPOGGIA_SU_SUP_ESTERNA", p.m_BT_APPOGGIA_SU_SUP_ESTERNA, 0, 1);
    v.Int("BT_APPLICA_AD_HALF_RIBS", p.m_BT_APPLICA_AD_HALF_RIBS, 0, 1);
    v.Int("BT_APPLICA_A_VERT_ANGLED_RIBS", p.m_BT_APPLICA_A_VERT_ANGLED_RIBS, 0, 1);
    v.Int("BT_IGNORE_WASHOUT_IF_POSSIBLE", p.m_BT_IGNORE_WASHOUT_IF_POSSIBLE, 0, 1);
    v.Real("BTOverHeightMM", p.m_BTOverHeightMM, RealKind::Length);
    v.Real("BTFrontSizeMM0", p.m_BTFrontSizeMM[0], RealKind::Length);
    v.Real("BTFrontSizeMM1", p.m_BTFrontSizeMM[1], RealKind::Length);
    v.Real("BTRearSizeMM0", p.m_BTRearSizeMM[0], RealKind::Length);
    v.Real("BTRearSizeMM1", p.m_BTRearSizeMM[1], RealKind::Length);
    v.Real("BTFrontOffsetMM0", p.m_BTFrontOffsetMM[0], RealKind::Length);
    v.Real("BTFrontOffsetMM1", p.m_BTFrontOffsetMM[1], RealKind::Length);
    v.Real("BTRearOffsetMM0", p.m_BTRearOffsetMM[0], RealKind::Length);
    v.Real("BTRearOffsetMM1", p.m_BTRearOffsetMM[1], RealKind::Length);
    v.Int("BTFrontOffsetType", p.m_BTFrontOffsetType, 0, 1);
    v.Int("BTRearOffsetType", p.m_BTRearOffsetType, 0, 1);
    v.Int("BT_FRONT_APPLY_EASYSNAP", p.m_BT_FRONT_APPLY_EASYSNAP, 0, 1);
    v.Int("BT_REAR_APPLY_EASYSNAP", p.m_BT_REAR_APPLY_EASYSNAP, 0, 1);
    v.Real("BTFrontEasysnapPerc", p.m_BTFrontEasysnapPerc, RealKind::Fraction);
    v.Real("BTRearEasysnapPerc", p.m_BTRearEasysnapPerc, RealKind::Fraction);
}

struct KeyReader {
    CIniFile& ini;
    const char* section;

    void Int(const char* key, int32_t& value, int min, int max)
    {
        value = ReadIntInRange(ini, section, key, value, min, max);
    }
    void Real(const char* key, double& value, RealKind kind)
    {
        switch (kind) {
        case RealKind::Length: value = ReadInRange(ini, section, key, value, -kMaxLengthMM, kMaxLengthMM); break;
        case RealKind::Angle: value = ReadAngle(ini, section, key, value); break;
        case RealKind::Fraction: value = ReadInRange(ini, section, key, value, 0.0, 1.0); break;
        }
    }
};

struct KeyWriter {
    CIniFile& ini;
    const char* section;

    void Int(const char* key, int32_t value, int, int) { ini.WriteInt(section, key, value); }
    void Real(const char* key, double value, RealKind) { ini.WriteDouble(section, key, value); }
};

// Takes the values of one panel and gives them to another in the same order.
// Visiting a const panel records, visiting a panel to change plays back.
struct ValueTape {
    std::vector<double> values;
    size_t next = 0;

    void Int(const char*, const int32_t& value, int, int) { values.push_back(value); }
    void Int(const char*, int32_t& value, int, int) { value = static_cast<int32_t>(values.at(next++)); }
    void Real(const char*, const double& value, RealKind) { values.push_back(value); }
    void Real(const char*, double& value, RealKind) { value = values.at(next++); }
};

CString JointSparKey(int i, const char* axis)
{
    return CString::Formatted("SparTavoletta%i_", i) + axis;
}

bool CanOpenForReading(const char* path)
{
    CFile file;
    CFileException error;
    return path && *path && file.Open(path, CFile::modeRead | CFile::typeBinary, &error);
}

// The curve keeps its content unless the whole record reads.
int ReadCurveFile(const CString& path, CTLXCurve& curve)
{
    if (path.IsEmpty())
        return 0;
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error))
        return 0;
    CTLXCurves styleContext;
    CTLXCurve read{-1};
    try {
        if (!read.Read(file, &styleContext, StreamPurpose::DiskImage, false))
            return 0;
    } catch (const CFileException&) {
        return 0;
    }
    curve.CopyFrom(read);
    return 1;
}

int WriteCurveFile(const CString& path, CTLXCurve& curve)
{
    if (path.IsEmpty())
        return 0;
    try {
        CSafeFileWriter file(path);
        if (!curve.Write(file, StreamPurpose::DiskImage))
            return 0;
        file.Commit();
    } catch (const CFileException&) {
        return 0;
    }
    return 1;
}

// A ".pro" file of either version; the airfoil keeps its content unless one
// reads. Its name travels in the note.
void ReadAirfoilFile(const CString& path, CProfilo& airfoil)
{
    if (!CanOpenForReading(path))
        return;
    CProfilo read = airfoil;
    if (!read.ReadProFileV2(path, false, false) && !read.ReadProFileV1(path, false, false))
        return;
    read.m_name = read.m_note;
    airfoil = read;
}

} // namespace

int CPannello::AirfoilStorage() const
{
    const IWingProject* project = GetProject();
    return project ? project->GetTipoFormatoFile() : 0;
}

void CPannello::Load(CIniFile& ini, int index, const char* folder)
{
    const CString section = GetSectionName(index);
    const IWingProject* project = GetProject();
    if (project && !project->IsFullLoad())
        LoadLight(ini, section);
    else
        LoadFull(ini, section, folder);
}

void CPannello::LoadLight(CIniFile& ini, const CString& section)
{
    m_IS_WINGTIP = ReadFlag(ini, section, "IS_WINGTIP", m_IS_WINGTIP);
    IWingProject* project = GetProject();
    if (IsWingTip() && project) {
        project->SetWingtipThicknessMM(
            ReadInRange(ini, section, "ThicknessWingTipMM", project->GetWingtipThicknessMM(), 0.0, kMaxLengthMM));
    }
    m_Centine.Load(ini, section);
    m_CentineAngled.RemoveAll();
}

void CPannello::LoadFull(CIniFile& ini, const CString& section, const char* folder)
{
    const int32_t id = ReadIntInRange(ini, section, "Id", m_Id, 1, INT32_MAX);
    // Ids stay unique: a stored one another panel already holds is damage.
    if (!m_pOwner || m_pOwner->FindIndexById(id) < 0)
        m_Id = id;
    m_LunghezzaMM = ReadInRange(ini, section, "LunghezzaMM", m_LunghezzaMM, 0.0, kMaxLengthMM);
    m_IS_WINGTIP = ReadFlag(ini, section, "IS_WINGTIP", m_IS_WINGTIP);
    m_yTEFineMM = ReadInRange(ini, section, "yTEFineMM", m_yTEFineMM, -kMaxLengthMM, kMaxLengthMM);
    m_yLEFineMM = ReadInRange(ini, section, "yLEFineMM", m_yLEFineMM, -kMaxLengthMM, kMaxLengthMM);
    LoadOutlineCurves(GetIndex());
    // Angled ribs are read back too, so that the user's work survives.
    if (!IsWingTip()) {
        m_Centine.Load(ini, section);
        m_CentineAngled.Load(ini, section);
    }
    LoadAirfoils(ini, section, folder);

    KeyReader reader{ini, section};
    VisitShapeKeys(*this, reader);
    VisitBuildingTabKeys(*this, reader);

    IWingProject* project = GetProject();
    if (IsWingTip() && project) {
        const double thickness = ini.GetDouble(section, "ThicknessWingTipMM", -1.0);
        if (std::isfinite(thickness) && thickness > 0.0 && thickness <= kMaxLengthMM)
            project->TakeOlderWingtipSettings(ini, section, thickness);
    }
    if (m_DiedroTipo == 2)
        m_DiedroTipo = 0;
    m_JOIN_TAVOLETTA = ReadFlag(ini, section, "JOIN_TAVOLETTA", m_JOIN_TAVOLETTA);
    LoadJointSpars(ini, section);
    m_PanelThicknessTransition = 0;
    m_WashoutTransition = 0;
}

void CPannello::LoadJointSpars(CIniFile& ini, const CString& section)
{
    const int count = ini.GetInt(section, "NumSparsTavoletta", 0);
    if (count < 0 || count > kMaxJointSpars)
        return;
    std::vector<CPoint3D> spars;
    spars.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        CPoint3D p{10.0, 10.0, 10.0};
        p.x = ReadInRange(ini, section, JointSparKey(i, "X"), p.x, -kMaxLengthMM, kMaxLengthMM);
        p.y = ReadInRange(ini, section, JointSparKey(i, "Y"), p.y, -kMaxLengthMM, kMaxLengthMM);
        p.z = ReadInRange(ini, section, JointSparKey(i, "Z"), p.z, -kMaxLengthMM, kMaxLengthMM);
        spars.push_back(p);
    }
    m_SparsTavoletta = std::move(spars);
}

void CPannello::LoadAirfoils(CIniFile& ini, const CString& section, const char* folder)
{
    const CString base = CString(folder ? folder : "") + section;
    switch (AirfoilStorage()) {
    case 0:
        for (auto [airfoil, suffix] : {std::pair{&m_ProfiloInizio, "_ProfiloInizio"}, {&m_ProfiloFine, "_ProfiloFine"}}) {
            const CString airfoilSection = section + suffix;
            if (ini.SelectSection(airfoilSection, 0))
                airfoil->LoadFromProfile(ini, airfoilSection);
        }
        break;
    case 1:
        ReadAirfoilFile(base + "_ProfiloInizio.pro", m_ProfiloInizio);
        ReadAirfoilFile(base + "_ProfiloFine.pro", m_ProfiloFine);
        break;
    default: break;
    }
}

void CPannello::SaveAirfoils(CIniFile& ini, const CString& section, const char* folder)
{
    const CString base = CString(folder ? folder : "") + section;
    switch (AirfoilStorage()) {
    case 0:
        m_ProfiloInizio.SaveToProfile(ini, section + "_ProfiloInizio");
        m_ProfiloFine.SaveToProfile(ini, section + "_ProfiloFine");
        break;
    case 1:
        for (auto [airfoil, suffix] : {std::pair{&m_ProfiloInizio, "_ProfiloInizio.pro"}, {&m_ProfiloFine, "_ProfiloFine.pro"}}) {
            airfoil->m_note = airfoil->m_name;
            airfoil->WriteProFile(base + suffix);
        }
        break;
    default: break;
    }
}

void CPannello::Save(CIniFile& ini, int index, const char* folder)
{
    const CString section = GetSectionName(index);
    ini.WriteInt(section, "Id", m_Id);
    ini.WriteDouble(section, "LunghezzaMM", m_LunghezzaMM);
    ini.WriteInt(section, "IS_WINGTIP", m_IS_WINGTIP);
    ini.WriteDouble(section, "yTEFineMM", m_yTEFineMM);
    ini.WriteDouble(section, "yLEFineMM", m_yLEFineMM);
    SaveOutlineCurves(index);
    m_Centine.Save(ini, section);
    m_CentineAngled.Save(ini, section);
    SaveAirfoils(ini, section, folder);

    KeyWriter writer{ini, section};
    VisitShapeKeys(*this, writer);
    VisitBuildingTabKeys(*this, writer);
    ini.WriteInt(section, "JOIN_TAVOLETTA", m_JOIN_TAVOLETTA);
    ini.WriteInt(section, "NumSparsTavoletta", static_cast<int>(m_SparsTavoletta.size()));
    for (size_t i = 0; i < m_SparsTavoletta.size(); ++i) {
        const CPoint3D& p = m_SparsTavoletta[i];
        const int n = static_cast<int>(i);
        ini.WriteDouble(section, JointSparKey(n, "X"), p.x);
        ini.WriteDouble(section, JointSparKey(n, "Y"), p.y);
        ini.WriteDouble(section, JointSparKey(n, "Z"), p.z);
    }
}

CString CPannello::GetTECurveFileName(int index, bool forReading) const
{
    const IWingProject* project = GetProject();
    if (!project)
        return {};
    return project->GetProjectFilePath(forReading) + CString::Formatted("CurvaTE_%i.cur", index);
}

CString CPannello::GetLECurveFileName(int index, bool forReading) const
{
    const IWingProject* project = GetProject();
    if (!project)
        return {};
    return project->GetProjectFilePath(forReading) + CString::Formatted("CurvaLE_%i.cur", index);
}

int CPannello::LoadOutlineCurves(int index)
{
    const int te = ReadCurveFile(GetTECurveFileName(index, true), m_CurvaTE);
    const int le = ReadCurveFile(GetLECurveFileName(index, true), m_CurvaLE);
    return te && le;
}

int CPannello::SaveOutlineCurves(int index)
{
    const int te = WriteCurveFile(GetTECurveFileName(index, false), m_CurvaTE);
    const int le = WriteCurveFile(GetLECurveFileName(index, false), m_CurvaLE);
    return te && le;
}

void CPannello::CopyBuildingTabSettings(const CPannello& other)
{
    ValueTape tape;
    VisitBuildingTabKeys(other, tape);
    VisitBuildingTabKeys(*this, tape);
}
