// The wing's project sections read from any INI bytes: lightening-hole
// shapes and settings, a rib section's keys, materials, element spans, a
// panel's ribs and angled ribs, the panel list and a solid wing's settings
// load without a crash or a hang, the ribs and the solid wing's settings
// hold finite values in their ranges, and what they then write reads back
// and writes to the same bytes.

#include "ReaderPromises.h"

#include "wing/model/AlleggSettings.h"
#include "wing/model/AlleggShapeList.h"
#include "wing/model/ElementSpan.h"
#include "wing/model/Materials.h"
#include "wing/model/Pannelli.h"
#include "wing/model/RibSection.h"
#include "wing/model/WingProject.h"
#include "wing/project/Progetto.h"

#include "core/IniFile.h"

#include <cmath>

using namespace fuzz;

namespace {

// Shared by the hole settings, the rib section, the shapes, the single material and the element
// span, so their keys lie side by side and must not collide.
constexpr const char* kSection = "A_Centina_#0";
// Not a name the wing's own panels take: two writers of one section would
// each leave keys the other then reads.
constexpr const char* kPanelSection = "A_Pannello_#0";

// A project being read completely.
struct FullLoadProject final : IWingProject
{
    // The answers are constants, so what a section loads depends on the INI bytes alone and the
    // first and second read meet the same project.
    bool IsFullLoad() const override { return true; }
    bool IsAlaATavoletta() const override { return false; }
    bool UsesAirfoils() const override { return true; }
    double GetLunghezzaMM() const override { return 1000.0; }
    double GetCordaRootMM() const override { return 250.0; }
    double GetDistanzaFraSemialiMM() const override { return 0.0; }
    int GetRibsInterpolationType() const override { return 0; }
    int GetTEThicknessType() const override { return 0; }
    double GetWashoutApplicationPerc() const override { return 0.25; }
    int GetEreditaDiedroPerWingtip() const override { return 0; }
    int GetApplyRootVert() const override { return 0; }
    int GetSectionPointCount() const override { return 250; }
    int GetTipoFormatoFile() const override { return 0; }
    // No curve file is ever there.
    CString GetProjectFilePath(bool) const override { return "/nonexistent-velmora-project/"; }
    // The setters do nothing, so a value found while loading cannot change what the project
    // answers to a later section or to the second read.
    void SetLunghezzaMM(double) override {}
    void SetPanelCount(int) override {}
    int GetBTPlanformApply() const override { return 1; }
    double GetBTPlanformThicknessMM() const override { return 6.0; }
    int GetBTPlanformSmallSlots() const override { return 1; }
    double GetWingtipThicknessMM() const override { return 3.0; }
    void SetWingtipThicknessMM(double) override {}
    void TakeOlderWingtipSettings(CIniFile&, const char*, double) override {}
    void SetOutlinesReset(int) override {}
};

// Checks the ribs of one panel after loading: their number, then each rib's position, thickness
// and remaining measures.
void CheckRibs(const CCentine& ribs)
{
    Require(ribs.GetSize() <= CCentine::kMaxStoredRibs, "more ribs than a panel holds");
    for (int i = 0; i < ribs.GetSize(); ++i) {
        const CCentina& rib = *ribs.GetAt(i);
        // A share of the panel from 0 to 1, both ends allowed. The two comparisons also refuse NaN
        // and infinity, so no separate finite check is needed.
        Require(rib.m_PosizioneDefPerc >= 0.0 && rib.m_PosizioneDefPerc <= 1.0, "rib position off the panel");
        // Zero is allowed. NaN already fails the comparison, but infinity would pass it, hence the
        // finite check.
        Require(rib.m_SpessoreMM >= 0.0 && std::isfinite(rib.m_SpessoreMM), "rib thickness is not a size");
        // Offsets, angles and the like may have either sign, so they are tested for being finite
        // and nothing more.
        for (double value : {rib.m_BTFrontSizeMM, rib.m_BTRearSizeMM, rib.m_BTFrontOffsetMM,
                             rib.m_BTRearOffsetMM, rib.m_BTFrontEasysnapPerc, rib.m_BTRearEasysnapPerc,
                             rib.m_Section.m_HalfRibLenMM, rib.m_Section.m_WashoutAngolo})
            Require(std::isfinite(value), "a rib value is not finite");
    }
}

// Applies three degrees of strictness: the cut width and the template distance must be above zero,
// the template measures may be zero, and the cut positions and angles may take any finite value.
void CheckSolidWing(const CProgetto& project)
{
    const CMovablePartCut& cut = project.m_MovablePartCut;
    Require(cut.m_HingeCutThicknessMM > 0.0 && std::isfinite(cut.m_HingeCutThicknessMM), "a cut width is not a size");
    for (double value : {cut.m_HingeCutChordPosMM, cut.m_HingeCutAngle, cut.m_HingeCutLimitRootMM,
                         cut.m_HingeCutAngleRoot, cut.m_HingeCutLimitTipMM, cut.m_HingeCutAngleTip})
        Require(std::isfinite(value), "a movable-part cut value is not finite");
    const CSectionTemplateSettings& tt = project.m_SectionTemplates;
    Require(tt.m_TTDistanceMM > 0.0 && std::isfinite(tt.m_TTDistanceMM), "a template distance is not a size");
    for (double value : {tt.m_TTUpperLengthPerc, tt.m_TTLowerLengthPerc, tt.m_TTUpperHeightPerc,
                         tt.m_TTLowerHeightPerc, tt.m_TTFrontLengthPerc, tt.m_TTRearLengthPerc,
                         tt.m_TTRoundCornerRadiusMM})
        Require(value >= 0.0 && std::isfinite(value), "a template measure is not a size");
}

// Holds one of each section type, so a single INI file passes through all of them. The panel lists
// and the panel pointer refer to members of the same object, so it must not be copied or moved:
// the copy would still point into the original.
struct Sections
{
    // Declared before the panel lists that are given its address; members are destroyed in reverse
    // order, so it outlives them.
    FullLoadProject project;
    CPannelli panels;
    // Points to the one panel inside the list above, which keeps it; it is not deleted here.
    CPannello* panel = nullptr;
    CPannelli wing;
    CAlleggShapeList shapes;
    CMaterials materials;
    CMaterial material;
    CElementSpan span;
    CAlleggSettings settings;
    CRibSection section;
    CProgetto solidWing;

    Sections()
    {
        // The project is set before the panel is added, so the list already has it when the panel
        // is made. The wing list starts empty and gets its panels from Load.
        panels.SetProject(&project);
        panel = panels.AddNew();
        wing.SetProject(&project);
    }

    // Loads each section from the same INI data and checks the ribs, the wing and the solid wing
    // straight after they are read, before anything is written.
    void Read(CIniFile& ini)
    {
        settings.Read(ini, kSection, "Alleggs");
        section.ReadKeys(ini, kSection);
        shapes.Read(ini, kSection, "RibAlleggs");
        materials.LoadFrom(ini);
        material.Load(ini, 0, kSection);
        span.Load(ini, kSection);
        panel->m_Centine.Load(ini, kPanelSection);
        panel->m_CentineAngled.Load(ini, kPanelSection);
        CheckRibs(panel->m_Centine);
        // The wing reads its own panel list, apart from the single panel above. The folder does
        // not exist, so no file beside the INI data can add to the result.
        wing.Load(ini, "/nonexistent-velmora-project/");
        Require(wing.GetSize() <= CPannelli::kMaxStoredPanels, "more panels than a wing holds");
        for (int i = 0; i < wing.GetSize(); ++i)
            CheckRibs(wing.GetAt(i)->m_Centine);
        solidWing.ReadSolidWingSettings(ini);
        CheckSolidWing(solidWing);
    }

    // Writes the sections in the order Read takes them and returns the file's bytes. The INI
    // object is not loaded first, and callers pass a file they have just emptied, so the result
    // comes from these sections and not from earlier content.
    Bytes Written(const std::string& path)
    {
        CIniFile ini(path.c_str(), 1);
        settings.Write(ini, kSection, "Alleggs");
        section.WriteKeys(ini, kSection);
        shapes.Write(ini, kSection, "RibAlleggs");
        materials.SaveTo(ini);
        material.Save(ini, 0, kSection);
        span.Save(ini, kSection);
        panel->m_Centine.Save(ini, kPanelSection);
        panel->m_CentineAngled.Save(ini, kPanelSection);
        wing.Save(ini, "/nonexistent-velmora-project/");
        solidWing.WriteSolidWingSettings(ini);
        // Checked before the file is read back, so that a failed save is not mistaken for an empty
        // result.
        Require(ini.Save() == 1, "written sections cannot be saved");
        return FileBytes(path);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PromiseChecker checker;
    const std::string path = PutFile("sections.ini", data, size);
    CIniFile ini(path.c_str(), 1);
    // The result is not tested, since arbitrary bytes may be refused; the file written from the
    // sections, in contrast, must load with 1.
    ini.Load();
    Sections first;
    first.Read(ini);
    const std::string written = PutFile("written.ini", nullptr, 0);
    // The comparison base is this first written form, not the input, because reading may drop or
    // correct what the input holds. An unknown key in the input, for instance, need not come back.
    const Bytes bytes = first.Written(written);

    CIniFile again(written.c_str(), 1);
    Require(again.Load() == 1, "written sections do not load");
    // A new object, so nothing kept from the first read can hide a value that was not written.
    Sections second;
    second.Read(again);
    // Closes the round trip: input, sections, first file, new sections, second file. The two files
    // must match byte for byte, which covers key order and number format as well as the values.
    Require(second.Written(PutFile("rewritten.ini", nullptr, 0)) == bytes,
            "written sections do not read back to the same bytes");
    return 0;
}
