/*
 * Stores a panel in the project's INI file and reads it back, with the edge curves in files of
 * their own and the airfoils either in the INI file or in separate files. The key lists are
 * written once, as visitor templates: a Reader fills the fields, a Writer stores them and a Tape
 * copies them between panels. Load chooses between a light pass and a full one. Curves, airfoil
 * files and joint spars are read into temporaries first, so that a bad record leaves the present
 * content alone.
 */
#include "wing/model/Pannello.h"

#include "wing/model/Pannelli.h"
#include "wing/model/StoredFields.h"
#include "wing/model/WingProject.h"

#include "drawing/entities/TLXCurves.h"

#include "core/IniFile.h"

#include "platform/File.h"
#include "platform/SafeFileWriter.h"

#include <cmath>
#include <vector>

namespace {

using namespace StoredFields;
using StoredValues::kMaxLengthMM;

// The first stored keys; the Id is read into a copy, checked for clashes. A
// light load reads only the wing-tip flag.
template <class Panel, class Id, class Visit>
void VisitHeadKeys(Panel& p, Id& id, Visit&& v)
{
    v(IntIn("Id", 1, INT32_MAX), id);
    v(RealIn("LunghezzaMM", 0.0, kMaxLengthMM), p.m_LunghezzaMM);
    v(Flag("IS_WINGTIP").Light(), p.m_IS_WINGTIP);
    v(SignedLength("yTEFineMM"), p.m_yTEFineMM);
    v(SignedLength("yLEFineMM"), p.m_yLEFineMM);
}

// The stored keys after the airfoils, in the order of the record.
template <class Panel, class Visit>
void VisitShapeKeys(Panel& p, Visit&& v)
{
    v(SignedLength("SpessoreInizioTE"), p.m_SpessoreInizioTE);
    v(SignedLength("SpessoreFineTE"), p.m_SpessoreFineTE);
    v(IntIn("PanelThicknessTransition", 0, 2), p.m_PanelThicknessTransition);
    v(IntIn("DiedroTipo", 0, 2), p.m_DiedroTipo);
    v(Angle("DiedroAngolo"), p.m_DiedroAngolo);
    v(SignedLength("DiedroElevazioneMM"), p.m_DiedroElevazioneMM);
    v(IntIn("DiedroApplicatoA", 0, 2), p.m_DiedroApplicatoA);
    v(Flag("WashoutTipoInizio"), p.m_WashoutTipoInizio);
    v(Angle("WashoutAngoloInizio"), p.m_WashoutAngoloInizio);
    v(Flag("WashoutTipoFine"), p.m_WashoutTipoFine);
    v(Angle("WashoutAngoloFine"), p.m_WashoutAngoloFine);
    v(Flag("WashoutTransition"), p.m_WashoutTransition);
}

// These also drive the building-tab copy.
template <class Panel, class Visit>
void VisitBuildingTabKeys(Panel& p, Visit&& v)
{
    v(IntIn("BTTipo", 0, 4), p.m_BTTipo);
    v(IntIn("BTTipoDiedro", 0, 2), p.m_BTTipoDiedro);
    v(Flag("BT_APPOGGIA_SU_SUP_ESTERNA"), p.m_BT_APPOGGIA_SU_SUP_ESTERNA);
    v(Flag("BT_APPLICA_AD_HALF_RIBS"), p.m_BT_APPLICA_AD_HALF_RIBS);
    v(Flag("BT_APPLICA_A_VERT_ANGLED_RIBS"), p.m_BT_APPLICA_A_VERT_ANGLED_RIBS);
    v(Flag("BT_IGNORE_WASHOUT_IF_POSSIBLE"), p.m_BT_IGNORE_WASHOUT_IF_POSSIBLE);
    v(SignedLength("BTOverHeightMM"), p.m_BTOverHeightMM);
    v(SignedLength("BTFrontSizeMM0"), p.m_BTFrontSizeMM[0]);
    v(SignedLength("BTFrontSizeMM1"), p.m_BTFrontSizeMM[1]);
    v(SignedLength("BTRearSizeMM0"), p.m_BTRearSizeMM[0]);
    v(SignedLength("BTRearSizeMM1"), p.m_BTRearSizeMM[1]);
    v(SignedLength("BTFrontOffsetMM0"), p.m_BTFrontOffsetMM[0]);
    v(SignedLength("BTFrontOffsetMM1"), p.m_BTFrontOffsetMM[1]);
    v(SignedLength("BTRearOffsetMM0"), p.m_BTRearOffsetMM[0]);
    v(SignedLength("BTRearOffsetMM1"), p.m_BTRearOffsetMM[1]);
    v(Flag("BTFrontOffsetType"), p.m_BTFrontOffsetType);
    v(Flag("BTRearOffsetType"), p.m_BTRearOffsetType);
    v(Flag("BT_FRONT_APPLY_EASYSNAP"), p.m_BT_FRONT_APPLY_EASYSNAP);
    v(Flag("BT_REAR_APPLY_EASYSNAP"), p.m_BT_REAR_APPLY_EASYSNAP);
    v(Fraction("BTFrontEasysnapPerc"), p.m_BTFrontEasysnapPerc);
    v(Fraction("BTRearEasysnapPerc"), p.m_BTRearEasysnapPerc);
}

// A panel joined to the next in a solid wing, and the joint spars, each
// under its own "SparTavoletta<i>_" keys.
template <class Panel, class Visit>
void VisitJoinKeys(Panel& p, Visit&& v)
{
    v(Flag("JOIN_TAVOLETTA"), p.m_JOIN_TAVOLETTA);
}

// BuildSolidWingOutlines takes X as the spar's length, Y as its width and Z as its place along the
// chord, a fraction from the leading edge.
template <class Point, class Visit>
void VisitJointSparKeys(Point& p, Visit&& v)
{
    v(SignedLength("X"), p.x);
    v(SignedLength("Y"), p.y);
    v(SignedLength("Z"), p.z);
}

// Spar 2 gets the prefix "SparTavoletta2_", so its length is stored as "SparTavoletta2_X".
CString JointSparPrefix(int i)
{
    return CString::Formatted("SparTavoletta%i_", i);
}

// A trial opening that answers false for a null or empty path. The file is closed again on return,
// before the airfoil reader opens it by its path.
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

// Commit is reached only when the whole curve has been written; a failed write leaves without it
// and returns 0.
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

// 0 keeps the airfoils in sections of the INI file, 1 in ".pro" files; with other values they are
// neither loaded nor saved. Without a project it is 0.
int CPannello::AirfoilStorage() const
{
    const IWingProject* project = GetProject();
    return project ? project->GetTipoFormatoFile() : 0;
}

// Without a project the load is a full one.
void CPannello::Load(CIniFile& ini, int index, const char* folder)
{
    const CString section = GetSectionName(index);
    const IWingProject* project = GetProject();
    if (project && !project->IsFullLoad())
        LoadLight(ini, section);
    else
        LoadFull(ini, section, folder);
}

// Takes just the wing-tip flag, the wing tip's thickness and the ribs. The id goes into a local
// copy that is dropped, so the panel keeps the one it has.
void CPannello::LoadLight(CIniFile& ini, const CString& section)
{
    int32_t id = m_Id;
    VisitHeadKeys(*this, id, Reader(ini, section, nullptr, true));
    IWingProject* project = GetProject();
    if (IsWingTip() && project) {
        // The project's present thickness is the default, so a missing key changes nothing.
        project->SetWingtipThicknessMM(
            StoredValues::ReadInRange(ini, section, "ThicknessWingTipMM", project->GetWingtipThicknessMM(), 0.0, kMaxLengthMM));
    }
    m_Centine.Load(ini, section);
    m_CentineAngled.RemoveAll();
}

// Each part is read on its own: a missing curve or airfoil file does not stop the rest of the
// panel from loading.
void CPannello::LoadFull(CIniFile& ini, const CString& section, const char* folder)
{
    Reader reader(ini, section);
    int32_t id = m_Id;
    VisitHeadKeys(*this, id, reader);
    // Ids stay unique: a stored one another panel already holds is damage.
    if (!m_pOwner || m_pOwner->FindIndexById(id) < 0)
        m_Id = id;
    LoadOutlineCurves(GetIndex());
    // Angled ribs are read back too, so that the user's work survives.
    if (!IsWingTip()) {
        m_Centine.Load(ini, section);
        m_CentineAngled.Load(ini, section);
    }
    LoadAirfoils(ini, section, folder);

    VisitShapeKeys(*this, reader);
    VisitBuildingTabKeys(*this, reader);

    IWingProject* project = GetProject();
    if (IsWingTip() && project) {
        // The default of -1 marks a missing key. It fails the test below, as do zero, values that
        // are not finite and lengths out of range, and the project's settings then stay as they
        // are.
        const double thickness = ini.GetDouble(section, "ThicknessWingTipMM", -1.0);
        if (std::isfinite(thickness) && thickness > 0.0 && thickness <= kMaxLengthMM)
            project->TakeOlderWingtipSettings(ini, section, thickness);
    }
    // The record may hold 2 here, but after loading it counts as 0.
    if (m_DiedroTipo == 2)
        m_DiedroTipo = 0;
    VisitJoinKeys(*this, reader);
    LoadJointSpars(ini, section);
    // Both transitions end at 0 whatever was stored, so after a full load GetWashoutAt
    // interpolates the angle itself.
    m_PanelThicknessTransition = 0;
    m_WashoutTransition = 0;
}

// A count out of range is refused before memory is reserved, and the present spars stay. A missing
// count reads as 0 and empties the list.
void CPannello::LoadJointSpars(CIniFile& ini, const CString& section)
{
    const int count = ini.GetInt(section, "NumSparsTavoletta", 0);
    if (count < 0 || count > kMaxJointSpars)
        return;
    std::vector<CPoint3D> spars;
    spars.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        CPoint3D p{10.0, 10.0, 10.0};
        VisitJointSparKeys(p, Reader(ini, section, JointSparPrefix(i)));
        spars.push_back(p);
    }
    m_SparsTavoletta = std::move(spars);
}

// The folder is put directly before the section name, so it has to end with its separator; a null
// folder counts as empty. An airfoil whose section or file is not found keeps its content.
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

// Uses the same section and file names as LoadAirfoils; the two must change together.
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
            // The name replaces whatever the note held, because ReadAirfoilFile takes the name
            // back from there.
            airfoil->m_note = airfoil->m_name;
            airfoil->WriteProFile(base + suffix);
        }
        break;
    default: break;
    }
}

// Writes the INI keys and also the curve files and, by the storage type, the airfoil files. A
// curve file that fails to write is not reported to the caller.
void CPannello::Save(CIniFile& ini, int index, const char* folder)
{
    const CString section = GetSectionName(index);
    Writer writer(ini, section);
    VisitHeadKeys(*this, m_Id, writer);
    SaveOutlineCurves(index);
    m_Centine.Save(ini, section);
    m_CentineAngled.Save(ini, section);
    SaveAirfoils(ini, section, folder);

    VisitShapeKeys(*this, writer);
    VisitBuildingTabKeys(*this, writer);
    VisitJoinKeys(*this, writer);
    // The count limits what LoadJointSpars reads, so keys left over from a longer list are
    // ignored.
    ini.WriteInt(section, "NumSparsTavoletta", static_cast<int>(m_SparsTavoletta.size()));
    for (size_t i = 0; i < m_SparsTavoletta.size(); ++i)
        VisitJointSparKeys(m_SparsTavoletta[i], Writer(ini, section, JointSparPrefix(static_cast<int>(i))));
}

// Panel 0 uses "CurvaTE_0.cur" at the project's path. Without a project the name is empty, which
// ReadCurveFile and WriteCurveFile answer with 0.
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

// Both files are tried before the results are combined, so a missing trailing edge does not keep
// the leading edge from loading. Returns 1 only when both have been read.
int CPannello::LoadOutlineCurves(int index)
{
    const int te = ReadCurveFile(GetTECurveFileName(index, true), m_CurvaTE);
    const int le = ReadCurveFile(GetLECurveFileName(index, true), m_CurvaLE);
    return te && le;
}

// As in loading, both are tried; after a 0 one of the two files may still have been renewed.
int CPannello::SaveOutlineCurves(int index)
{
    const int te = WriteCurveFile(GetTECurveFileName(index, false), m_CurvaTE);
    const int le = WriteCurveFile(GetLECurveFileName(index, false), m_CurvaLE);
    return te && le;
}

// Records the other panel's fields on the tape and plays them back into this one, so the copy
// covers exactly the keys that are stored.
void CPannello::CopyBuildingTabSettings(const CPannello& other)
{
    Tape tape;
    VisitBuildingTabKeys(other, tape);
    VisitBuildingTabKeys(*this, tape);
}
