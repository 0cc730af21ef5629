/*
 * Checks that wing records survive being written to an ini store and read back, by running four
 * parameterised tests over one table of cases. Each case joins a list of members, which can be
 * edited and compared, to the record's own write and read calls. MakeCase hides the record's type
 * behind closures, so the same tests serve every record. Three tests work on the in-memory store,
 * and the fourth writes a real file to follow the order of the keys. When a record gains a stored
 * key, its case needs a member whose edited value differs from the default, or the key counts as
 * not read.
 */
#include "wing/model/AlleggSettings.h"
#include "wing/model/Centina.h"
#include "wing/model/CentinaAngled.h"
#include "wing/model/Centine.h"
#include "wing/model/ElementSpan.h"
#include "wing/model/Material.h"
#include "wing/model/MovablePartCut.h"
#include "wing/model/RibSection.h"
#include "wing/model/SectionTemplateSettings.h"

#include "drawing/entities/CurveSmartShapeData.h"

#include "WingPanelFixture.h"

#include "core/IniFile.h"
#include "core/Tolerances.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// One stored member: how to set it away from its default, and whether two
// records agree on it.
template <class R>
struct Member
{
    // Only shown when two records differ, so it need not be a key: "shapes" stands for a whole
    // list of them.
    std::string name;
    // Must leave a value other than the default. Otherwise a read that skips the key would still
    // compare equal.
    std::function<void(R&)> edit;
    std::function<bool(const R&, const R&)> same;
};

// M picks one of these overloads by the type of the member, so a member of a new type may need its
// own.
bool Same(int a, int b)
{
    return a == b;
}
bool Same(double a, double b)
{
    // Exact on purpose: a tolerance would hide digits lost on the way through the stored text.
    return ExactlyEqual(a, b);
}
bool Same(const CString& a, const CString& b)
{
    return a == b;
}

// R is given by the caller and C is deduced on its own, because a pointer to an inherited member
// names the base class. V is apart from T so that a plain literal can set a member of another
// arithmetic type. The closures hold copies of the pointer and the value, as they run long after
// this call.
template <class R, class C, class T, class V>
Member<R> M(const char* name, T C::*member, V value)
{
    return {name, [=](R& r) { r.*member = value; },
            [=](const R& a, const R& b) { return Same(a.*member, b.*member); }};
}

// A member of a member, such as a rib's section's.
template <class R, class C, class S, class T, class V>
Member<R> M(const char* name, S C::*outer, T S::*member, V value)
{
    // The inner parentheses reach the nested object first. For a rib, outer may be m_Section and
    // member m_HalfRibLenPerc.
    return {name, [=](R& r) { (r.*outer).*member = value; },
            [=](const R& a, const R& b) { return Same((a.*outer).*member, (b.*outer).*member); }};
}

// For records whose Id is reached through SetId and GetId, where M has no member pointer to work
// with.
template <class R>
Member<R> IdMember(int32_t id)
{
    return {"Id", [=](R& r) { r.SetId(id); }, [](const R& a, const R& b) { return a.GetId() == b.GetId(); }};
}

// The hole settings' members under the owner's member `holes`; with
// automatic holes, as no shapes are then stored.
template <class R>
void AddAutomaticHoles(std::vector<Member<R>>& members, CAlleggSettings R::*holes)
{
    using A = CAlleggSettings;
    members.push_back(M<R>("_AUTO", holes, &A::m_AUTO, 1));
    members.push_back(M<R>("_ModoWeb", holes, &A::m_ModoWeb, 6));
    members.push_back(M<R>("_THICKNESS_PERC", holes, &A::m_THICKNESS_PERC, 0));
    members.push_back(M<R>("_ThicknessMM", holes, &A::m_ThicknessMM, 4.5));
    members.push_back(M<R>("_ThicknessPerc", holes, &A::m_ThicknessPerc, 0.2));
    members.push_back(M<R>("_SPLITS_LONG", holes, &A::m_SPLITS_LONG, 0));
    members.push_back(M<R>("_SplitLongFactor", holes, &A::m_SplitLongFactor, 1.5));
}

// Takes the material as a member of any owner, so ribs, angled ribs and a bare wrapper share one
// list.
template <class R>
void AddMaterial(std::vector<Member<R>>& members, CMaterial R::*material)
{
    using Mat = CMaterial;
    // Named apart from the owner's "Id", so that a reported difference tells which of the two it
    // was. The stored key is still "Id".
    members.push_back(M<R>("Material Id", material, &Mat::m_Id, 3));
    members.push_back(M<R>("Nome", material, &Mat::m_Nome, CString("Light Balsa")));
    members.push_back(M<R>("Descrizione", material, &Mat::m_Descrizione, CString("quarter grain")));
    members.push_back(M<R>("TipoPeso", material, &Mat::m_TipoPeso, int32_t{CMaterial::kPerArea}));
    members.push_back(M<R>("Peso", material, &Mat::m_Peso, 96.25));
}

// Compares the lists position by position, so the same shapes in another order count as different.
bool SameShapes(const CAlleggSettings& a, const CAlleggSettings& b)
{
    // Checked first, so that the loop can index both lists by the size of one.
    if (a.m_Shapes.GetSize() != b.m_Shapes.GetSize())
        return false;
    for (int i = 0; i < a.m_Shapes.GetSize(); ++i) {
        const CAlleggShape& x = *a.m_Shapes.GetAt(i);
        const CAlleggShape& y = *b.m_Shapes.GetAt(i);
        if (x.m_TipoGeom != y.m_TipoGeom || !Same(x.m_PcMM.x, y.m_PcMM.x) || !Same(x.m_PcMM.y, y.m_PcMM.y) ||
            !Same(x.m_Value1MM, y.m_Value1MM) || !Same(x.m_Value2MM, y.m_Value2MM) || !Same(x.m_Angolo, y.m_Angolo) ||
            x.m_AlsoXMirrored != y.m_AlsoXMirrored || x.m_AlsoYMirrored != y.m_AlsoYMirrored ||
            !Same(x.m_ThicknessMM, y.m_ThicknessMM) || x.m_TipoWeb != y.m_TipoWeb ||
            x.m_ModoAsseSimmetria != y.m_ModoAsseSimmetria || x.m_RibMode != y.m_RibMode)
            return false;
        // Null stands for an outline of another kind, so smart shape data is only asked for where
        // the outline says it has some.
        const CCurveSmartShapeData* p = x.m_Outline.GetKind() == CTLXCurve::kSmartShape ? x.m_Outline.GetSmartShapeData() : nullptr;
        const CCurveSmartShapeData* q = y.m_Outline.GetKind() == CTLXCurve::kSmartShape ? y.m_Outline.GetSmartShapeData() : nullptr;
        // Data on one side only is a difference. Null on both sides leaves the verdict to the
        // fields compared above.
        if ((p == nullptr) != (q == nullptr))
            return false;
        if (!p)
            continue;
        for (int k = 0; k < 8; ++k) {
            if (!Same(p->m_values[k], q->m_values[k]))
                return false;
        }
        for (int k = 0; k < 4; ++k) {
            if (!Same(p->m_corners.GetAt(k)->x, q->m_corners.GetAt(k)->x) ||
                !Same(p->m_corners.GetAt(k)->y, q->m_corners.GetAt(k)->y))
                return false;
        }
    }
    return true;
}

using KeyValues = std::vector<std::pair<std::string, std::string>>;

// Every key of the in-memory store as "section/key", with its value.
KeyValues Contents(const CIniFile& ini)
{
    // The result keeps the store's own order of sections and keys, so comparing two of these lists
    // compares that order too.
    KeyValues all;
    for (const auto& [name, section] : ini.Store().Sections()) {
        for (const auto& [keyName, key] : section->Keys())
            all.emplace_back(std::string(section->GetName().c_str()) + "/" + key.m_name.c_str(), key.m_value.c_str());
    }
    return all;
}

// A store holding what `from` holds but one key.
void CopyAllBut(const CIniFile& from, const std::string& skipped, CIniFile& to)
{
    for (const auto& [name, section] : from.Store().Sections()) {
        for (const auto& [keyName, key] : section->Keys()) {
            // The skipped key must be spelled just as Contents spells it, section, slash and key.
            // A string that matches nothing gives a full copy.
            if (std::string(section->GetName().c_str()) + "/" + key.m_name.c_str() != skipped)
                to.WriteString(section->GetName(), key.m_name, key.m_value);
        }
    }
}

// A stored record, seen through its write and its read.
struct RecordCase
{
    // Also the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    std::string name;
    // The keys of the record's own section in the order they are written.
    std::vector<std::string> keyOrder;
    // Keys that are written but deliberately not taken back on reading.
    std::vector<std::string> notReadBack;
    // When set, only this section's keys need to be read back: the others
    // belong to records of their own.
    std::string ownSection;
    // Writes a record with every stored value away from its default.
    std::function<void(CIniFile&)> writeEdited;
    // The members a fresh record read from the store holds unlike the
    // edited one.
    std::function<std::vector<std::string>(CIniFile&)> readDifferences;
    // Writes what a fresh record reads from one store into another.
    std::function<void(CIniFile&, CIniFile&)> rewrite;
};

// withRecord hands a fresh record, in whatever owner it needs, to its
// argument.
template <class R>
RecordCase MakeCase(std::string name, std::vector<std::string> keyOrder, std::vector<std::string> notReadBack,
                    std::vector<Member<R>> members, std::function<void(const std::function<void(R&)>&)> withRecord,
                    std::function<void(R&, CIniFile&)> write, std::function<void(R&, CIniFile&)> read)
{
    // Hands over a fresh record with every member edited. The record lives only while `use` runs,
    // so nothing may keep a reference to it. Members and withRecord are captured by copy, because
    // the case outlives the arguments of MakeCase.
    auto editedThen = [=](const std::function<void(R&)>& use) {
        withRecord([&](R& r) {
            for (const Member<R>& m : members)
                m.edit(r);
            use(r);
        });
    };
    RecordCase c;
    c.name = std::move(name);
    c.keyOrder = std::move(keyOrder);
    c.notReadBack = std::move(notReadBack);
    // Every call edits a new record, so each test writes the same values whatever ran before it.
    c.writeEdited = [=](CIniFile& ini) { editedThen([&](R& r) { write(r, ini); }); };
    c.readDifferences = [=](CIniFile& ini) {
        std::vector<std::string> differences;
        // The two calls are nested to keep both records, each with its own owner, alive during the
        // comparison. Only the outer one is edited; the inner one gets its values from the read
        // alone.
        editedThen([&](R& edited) {
            withRecord([&](R& back) {
                read(back, ini);
                for (const Member<R>& m : members) {
                    if (!m.same(edited, back))
                        differences.push_back(m.name);
                }
            });
        });
        return differences;
    };
    c.rewrite = [=](CIniFile& from, CIniFile& to) {
        // No edits here: a member that the read passes over stays at its default and is written
        // that way, which the caller sees as a changed value.
        withRecord([&](R& back) {
            read(back, from);
            write(back, to);
        });
    };
    return c;
}

// For records that can be built without an owner; R needs a default constructor.
template <class R>
void Plain(const std::function<void(R&)>& use)
{
    R r;
    use(r);
}

// A panel of its own project, writing its outline curves into a folder of
// its own.
void NewPanel(const std::function<void(CPannello&)>& use)
{
    // Declared before the wing, so that it is destroyed after it and the paths given to the
    // project hold for the panel's whole life.
    TestFolder folder;
    WingPanelFixture wing;
    // Reading and writing share the folder within one call, but a second call makes another. The
    // curves are therefore not among the members of the panel case.
    wing.project.readFolder = wing.project.writeFolder = folder.path() + "/";
    use(*wing.panel);
}

// The list starts out empty, which is what lets the case tell a list that was read from one that
// was not.
void NewPanelList(const std::function<void(CPannelli&)>& use)
{
    TestFolder folder;
    FakeWingProject project;
    project.readFolder = project.writeFolder = folder.path() + "/";
    CPannelli panels;
    panels.SetProject(&project);
    use(panels);
}

// The rib belongs to the panel's list and goes with the wing when `use` returns.
void NewRib(const std::function<void(CCentina&)>& use)
{
    WingPanelFixture wing;
    use(*wing.panel->m_Centine.AddNew());
}

// Ribs and angled ribs are handed this panel section and an index; records that take any section
// name get kSection instead.
constexpr const char* kPanelSection = "Pannello_#0";
constexpr const char* kSection = "Record";

// Builds the table the tests run over. In each case the member list must cover every stored value,
// while the key list may leave gaps, since the order test only looks for each key somewhere after
// the one before it.
std::vector<RecordCase> Cases()
{
    std::vector<RecordCase> cases;
    using Cut = CMovablePartCut;
    // The doubles are all different, so a value read from another member's key shows up. Flags go
    // to 1 or 0, whichever is not their default.
    cases.push_back(MakeCase<Cut>(
        "MovablePartCut",
        {"APPLY_HINGE_CUT", "APPLY_HINGE_CUT_LIMIT_ROOT", "APPLY_HINGE_CUT_LIMIT_TIP", "APPLY_HINGE_CUT_FIRST_PANEL",
         "APPLY_HINGE_CUT_LAST_PANEL", "HingeCutChordPosMM", "HingeCutAngle", "HingeCutThicknessMM",
         "HingeCutLimitRootMM", "HingeCutAngleRoot", "HingeCutLimitTipMM", "HingeCutAngleTip"},
        {},
        {M<Cut>("APPLY_HINGE_CUT", &Cut::m_APPLY_HINGE_CUT, 1),
         M<Cut>("APPLY_HINGE_CUT_LIMIT_ROOT", &Cut::m_APPLY_HINGE_CUT_LIMIT_ROOT, 1),
         M<Cut>("APPLY_HINGE_CUT_LIMIT_TIP", &Cut::m_APPLY_HINGE_CUT_LIMIT_TIP, 1),
         M<Cut>("APPLY_HINGE_CUT_FIRST_PANEL", &Cut::m_APPLY_HINGE_CUT_FIRST_PANEL, 0),
         M<Cut>("APPLY_HINGE_CUT_LAST_PANEL", &Cut::m_APPLY_HINGE_CUT_LAST_PANEL, 0),
         M<Cut>("HingeCutChordPosMM", &Cut::m_HingeCutChordPosMM, -35.5),
         M<Cut>("HingeCutAngle", &Cut::m_HingeCutAngle, 0.125),
         M<Cut>("HingeCutThicknessMM", &Cut::m_HingeCutThicknessMM, 2.5),
         M<Cut>("HingeCutLimitRootMM", &Cut::m_HingeCutLimitRootMM, 12.25),
         M<Cut>("HingeCutAngleRoot", &Cut::m_HingeCutAngleRoot, -0.5),
         M<Cut>("HingeCutLimitTipMM", &Cut::m_HingeCutLimitTipMM, 420.0),
         M<Cut>("HingeCutAngleTip", &Cut::m_HingeCutAngleTip, 0.75)},
        Plain<Cut>, [](Cut& r, CIniFile& ini) { r.Write(ini); }, [](Cut& r, CIniFile& ini) { r.Read(ini); }));

    using TT = CSectionTemplateSettings;
    // Root and tip flags, like the round corners, are switched off here, and no two of the
    // measures are alike.
    cases.push_back(MakeCase<TT>(
        "SectionTemplates",
        {"TTTipo", "TTTipoPosizionalmento", "TT_APPLY_ROOT", "TT_APPLY_TIP", "TTDistanceMM", "TTUpperLengthPerc",
         "TTLowerLengthPerc", "TTUpperHeightPerc", "TTLowerHeightPerc", "TTFrontLengthPerc", "TTRearLengthPerc",
         "TTThicknessMM", "TTRoundCorners", "TTRoundCornerRadiusMM"},
        {},
        {M<TT>("TTTipo", &TT::m_TTTipo, TT::kNose), M<TT>("TTTipoPosizionalmento", &TT::m_TTTipoPosizionalmento, TT::kFromTip),
         M<TT>("TT_APPLY_ROOT", &TT::m_TT_APPLY_ROOT, 0), M<TT>("TT_APPLY_TIP", &TT::m_TT_APPLY_TIP, 0),
         M<TT>("TTDistanceMM", &TT::m_TTDistanceMM, 72.5), M<TT>("TTUpperLengthPerc", &TT::m_TTUpperLengthPerc, 0.9),
         M<TT>("TTLowerLengthPerc", &TT::m_TTLowerLengthPerc, 0.6),
         M<TT>("TTUpperHeightPerc", &TT::m_TTUpperHeightPerc, 0.35),
         M<TT>("TTLowerHeightPerc", &TT::m_TTLowerHeightPerc, 0.45),
         M<TT>("TTFrontLengthPerc", &TT::m_TTFrontLengthPerc, 0.15),
         M<TT>("TTRearLengthPerc", &TT::m_TTRearLengthPerc, 0.3), M<TT>("TTThicknessMM", &TT::m_TTThicknessMM, 6.5),
         M<TT>("TTRoundCorners", &TT::m_TTRoundCorners, 0),
         M<TT>("TTRoundCornerRadiusMM", &TT::m_TTRoundCornerRadiusMM, 1.25)},
        Plain<TT>, [](TT& r, CIniFile& ini) { r.Write(ini); }, [](TT& r, CIniFile& ini) { r.Read(ini); }));

    using Holes = CAlleggSettings;
    // These become the keys with the prefix "Allegg" that the case below passes to Write and Read.
    // _AUTO has no entry, since it is not edited here.
    std::vector<Member<Holes>> holes = {
        M<Holes>("_ModoWeb", &Holes::m_ModoWeb, 3), M<Holes>("_THICKNESS_PERC", &Holes::m_THICKNESS_PERC, 0),
        M<Holes>("_ThicknessMM", &Holes::m_ThicknessMM, 3.5), M<Holes>("_ThicknessPerc", &Holes::m_ThicknessPerc, 0.125),
        M<Holes>("_SPLITS_LONG", &Holes::m_SPLITS_LONG, 0),
        M<Holes>("_SplitLongFactor", &Holes::m_SplitLongFactor, 2.5),
        {"shapes",
         [](Holes& h) {
             // The order of adding fixes the numbers in the keys: the rectangle is #0, the ellipse
             // #1 and the free polygon #2. The key list below relies on this, for instance in
             // "Allegg_#2Shape_FilletRadiusX0".
             h.m_Shapes.AddNew()->SetRectangle(CPoint2D(40.0, 5.5), 12.0, 6.5, 0.25);
             h.m_Shapes.AddNew()->SetEllipse(CPoint2D(-20.0, 2.0), 8.0, 4.0, -0.5);
             CAlleggShape& shaped = *h.m_Shapes.AddNew();
             shaped.SetShape({10, 2}, {40, 2}, {40, 18}, {10, 18}, 2.0, 1, CAlleggShape::kFreePolygon, 0);
             shaped.m_ModoAsseSimmetria = 1;
             shaped.m_RibMode = 1;
             // Runs after all three shapes are in the list, so both mirror flags are stored away
             // from zero for each of them.
             for (int i = 0; i < h.m_Shapes.GetSize(); ++i)
                 h.m_Shapes.GetAt(i)->m_AlsoXMirrored = h.m_Shapes.GetAt(i)->m_AlsoYMirrored = 1;
         },
         SameShapes}};
    // The user's shapes are stored only without automatic holes, so AUTO
    // stays at its default.
    cases.push_back(MakeCase<Holes>(
        "HolesWithShapes",
        {"Allegg_AUTO", "Allegg_ModoWeb", "Allegg_THICKNESS_PERC", "Allegg_ThicknessMM", "Allegg_ThicknessPerc",
         "Allegg_SPLITS_LONG", "Allegg_SplitLongFactor", "Allegg_NumItems", "Allegg_#0TipoGeom",
         "Allegg_#1AlsoYMirrored", "Allegg_#1Angolo", "Allegg_#2TipoGeom", "Allegg_#2ThicknessMM",
         "Allegg_#2RibMode", "Allegg_#2Shape_Vertici_NumItems", "Allegg_#2Shape_FilletRadiusX0",
         "Allegg_#2Shape_FilletRadiusY3"},
        {"Allegg_AUTO"}, holes, Plain<Holes>,
        [](Holes& h, CIniFile& ini) { h.Write(ini, kSection, "Allegg"); },
        [](Holes& h, CIniFile& ini) { h.Read(ini, kSection, "Allegg"); }));

    // AddAutomaticHoles wants a pointer to a member of some owner, so the bare settings are
    // wrapped in one.
    struct HolesOwner
    {
        CAlleggSettings holes;
    };
    std::vector<Member<HolesOwner>> automatic;
    AddAutomaticHoles(automatic, &HolesOwner::holes);
    // Reading the AUTO key back is checked here, since the case with shapes exempts it. The prefix
    // is the one the rib cases also look for.
    cases.push_back(MakeCase<HolesOwner>(
        "AutomaticHoles",
        {"RibAlleggs_AUTO", "RibAlleggs_ModoWeb", "RibAlleggs_THICKNESS_PERC", "RibAlleggs_ThicknessMM",
         "RibAlleggs_ThicknessPerc", "RibAlleggs_SPLITS_LONG", "RibAlleggs_SplitLongFactor"},
        {}, automatic, Plain<HolesOwner>,
        [](HolesOwner& h, CIniFile& ini) { h.holes.Write(ini, kSection, "RibAlleggs"); },
        [](HolesOwner& h, CIniFile& ini) { h.holes.Read(ini, kSection, "RibAlleggs"); }));

    using Sec = CRibSection;
    // Shared with the rib case, which writes the same keys after its own first three. These are
    // names in stored files, so "m_WashoutAngolo" keeps its prefix even though the others have
    // none.
    const std::vector<std::string> sectionKeys = {"HALF_RIB",       "APPLY_ANGLE_VERT",   "ModoHalfRib",
                                                  "HalfRibLenPerc", "HalfRibLenMM",       "AngleVertDialog",
                                                  "AngleVertApplicato", "PHANTOM",        "m_WashoutAngolo"};
    // ReadKeys alone takes back HALF_RIB and APPLY_ANGLE_VERT, so both are edited and checked
    // here, unlike in the full rib case.
    cases.push_back(MakeCase<Sec>(
        "RibSectionKeys", sectionKeys, {},
        {M<Sec>("HALF_RIB", &Sec::m_HALF_RIB, 1), M<Sec>("APPLY_ANGLE_VERT", &Sec::m_APPLY_ANGLE_VERT, 1),
         M<Sec>("ModoHalfRib", &Sec::m_ModoHalfRib, 2), M<Sec>("HalfRibLenPerc", &Sec::m_HalfRibLenPerc, 0.4),
         M<Sec>("HalfRibLenMM", &Sec::m_HalfRibLenMM, 61.0), M<Sec>("AngleVertDialog", &Sec::m_AngleVertDialog, 0.1),
         M<Sec>("AngleVertApplicato", &Sec::m_AngleVertApplicato, 0.05), M<Sec>("PHANTOM", &Sec::m_PHANTOM, 1),
         M<Sec>("m_WashoutAngolo", &Sec::m_WashoutAngolo, -0.02)},
        Plain<Sec>, [](Sec& r, CIniFile& ini) { r.WriteKeys(ini, kSection); },
        [](Sec& r, CIniFile& ini) { r.ReadKeys(ini, kSection); }));

    // A full load chooses the half rib and the tilt again.
    using Rib = CCentina;
    // m_HALF_RIB and m_APPLY_ANGLE_VERT are left out, as a loaded rib need not agree with the
    // edited one on them. The case exempts their keys to match.
    std::vector<Member<Rib>> rib = {
        IdMember<Rib>(7), M<Rib>("PosizioneDefPerc", &Rib::m_PosizioneDefPerc, 0.375),
        M<Rib>("SpessoreMM", &Rib::m_SpessoreMM, 3.5),
        M<Rib>("ModoHalfRib", &Rib::m_Section, &Sec::m_ModoHalfRib, 1),
        M<Rib>("HalfRibLenPerc", &Rib::m_Section, &Sec::m_HalfRibLenPerc, 0.45),
        M<Rib>("HalfRibLenMM", &Rib::m_Section, &Sec::m_HalfRibLenMM, 42.5),
        M<Rib>("AngleVertDialog", &Rib::m_Section, &Sec::m_AngleVertDialog, -0.125),
        M<Rib>("AngleVertApplicato", &Rib::m_Section, &Sec::m_AngleVertApplicato, 0.0625),
        M<Rib>("PHANTOM", &Rib::m_Section, &Sec::m_PHANTOM, 1),
        M<Rib>("m_WashoutAngolo", &Rib::m_Section, &Sec::m_WashoutAngolo, 0.03125),
        M<Rib>("BT_APPLY_TO_THIS_RIB", &Rib::m_BT_APPLY_TO_THIS_RIB, 0),
        M<Rib>("BT_APPLY_FRONT_TO_THIS_RIB", &Rib::m_BT_APPLY_FRONT_TO_THIS_RIB, 0),
        M<Rib>("BT_APPLY_REAR_TO_THIS_RIB", &Rib::m_BT_APPLY_REAR_TO_THIS_RIB, 0),
        M<Rib>("BTFrontSizeMM", &Rib::m_BTFrontSizeMM, 20.0), M<Rib>("BTRearSizeMM", &Rib::m_BTRearSizeMM, 17.5),
        M<Rib>("BTFrontOffsetMM", &Rib::m_BTFrontOffsetMM, -4.0),
        M<Rib>("BTRearOffsetMM", &Rib::m_BTRearOffsetMM, 12.0),
        M<Rib>("BTFrontOffsetType", &Rib::m_BTFrontOffsetType, 0),
        M<Rib>("BTRearOffsetType", &Rib::m_BTRearOffsetType, 0),
        M<Rib>("BT_FRONT_APPLY_EASYSNAP", &Rib::m_BT_FRONT_APPLY_EASYSNAP, 0),
        M<Rib>("BT_REAR_APPLY_EASYSNAP", &Rib::m_BT_REAR_APPLY_EASYSNAP, 0),
        M<Rib>("BTFrontEasysnapPerc", &Rib::m_BTFrontEasysnapPerc, 0.25),
        M<Rib>("BTRearEasysnapPerc", &Rib::m_BTRearEasysnapPerc, 0.75)};
    AddAutomaticHoles(rib, &Rib::m_RibAlleggs);
    AddMaterial(rib, &Rib::m_Material);
    // "Id" comes twice in the finished list: here for the rib, and again after the holes for its
    // material. The order test moves past each match, so the second "Id" has to be a later line.
    std::vector<std::string> ribKeys = {"Id", "PosizioneDefPerc", "SpessoreMM"};
    ribKeys.insert(ribKeys.end(), sectionKeys.begin(), sectionKeys.end());
    for (const char* key : {"BT_APPLY_TO_THIS_RIB", "BT_APPLY_FRONT_TO_THIS_RIB", "BT_APPLY_REAR_TO_THIS_RIB",
                            "BTFrontSizeMM", "BTRearSizeMM", "BTFrontOffsetMM", "BTRearOffsetMM",
                            "BTFrontOffsetType", "BTRearOffsetType", "BT_FRONT_APPLY_EASYSNAP",
                            "BT_REAR_APPLY_EASYSNAP", "BTFrontEasysnapPerc", "BTRearEasysnapPerc",
                            "RibAlleggs_AUTO", "RibAlleggs_SplitLongFactor", "Id", "Nome", "Descrizione",
                            "TipoPeso", "Peso"})
        ribKeys.push_back(key);
    // Save and Load must name the same section and index, or the fresh rib would look for its keys
    // elsewhere.
    cases.push_back(MakeCase<Rib>(
        "Rib", ribKeys, {"HALF_RIB", "APPLY_ANGLE_VERT"}, rib, NewRib,
        [](Rib& r, CIniFile& ini) { r.Save(ini, kPanelSection, 0); },
        [](Rib& r, CIniFile& ini) { r.Load(ini, kPanelSection, 0); }));

    using Span = CElementSpan;
    const std::vector<std::string> spanKeys = {"IdPannelloFrom", "IdPannelloTo",  "IndPannelloFrom",
                                               "IndPannelloTo",  "IdCentinaFrom", "IdCentinaTo",
                                               "IndCentinaFrom", "IndCentinaTo"};
    // The argument only supplies the record type; its value is not used.
    auto spanMembers = [](auto tag) {
        using R = decltype(tag);
        return std::vector<Member<R>>{
            M<R>("IdPannelloFrom", &Span::m_IdPannelloFrom, 4), M<R>("IdPannelloTo", &Span::m_IdPannelloTo, 5),
            M<R>("IndPannelloFrom", &Span::m_IndPannelloFrom, 2), M<R>("IndPannelloTo", &Span::m_IndPannelloTo, 3),
            M<R>("IdCentinaFrom", &Span::m_IdCentinaFrom, 11), M<R>("IdCentinaTo", &Span::m_IdCentinaTo, 12),
            M<R>("IndCentinaFrom", &Span::m_IndCentinaFrom, 6), M<R>("IndCentinaTo", &Span::m_IndCentinaTo, 7)};
    };
    cases.push_back(MakeCase<Span>(
        "ElementSpan", spanKeys, {}, spanMembers(Span{}), Plain<Span>,
        [](Span& r, CIniFile& ini) { r.Save(ini, kSection); }, [](Span& r, CIniFile& ini) { r.Load(ini, kSection); }));

    using Angled = CCentinaAngled;
    std::vector<Member<Angled>> angled = {IdMember<Angled>(9)};
    // An angled rib is passed on as the span it derives from, so the span's own closures do the
    // work. They are captured by copy because the vector they come from ends with the loop.
    for (Member<Span>& m : spanMembers(Span{}))
        angled.push_back({m.name, [edit = m.edit](Angled& r) { edit(r); },
                          [same = m.same](const Angled& a, const Angled& b) { return same(a, b); }});
    for (Member<Angled> m :
         {M<Angled>("Tipo", &Angled::m_Tipo, int{Angled::kFreeRearPointAngle}),
          M<Angled>("xPosFrontPerc", &Angled::m_xPosFrontPerc, 0.25),
          M<Angled>("xPosRearPerc", &Angled::m_xPosRearPerc, 0.625),
          M<Angled>("yPosCordaFrontPerc", &Angled::m_yPosCordaFrontPerc, 0.125),
          M<Angled>("yPosCordaRearPerc", &Angled::m_yPosCordaRearPerc, 0.875),
          M<Angled>("Angle", &Angled::m_Angle, -0.35), M<Angled>("SpessoreMM", &Angled::m_SpessoreMM, 1.5)})
        angled.push_back(m);
    AddAutomaticHoles(angled, &Angled::m_RibAlleggs);
    AddMaterial(angled, &Angled::m_Material);
    // Descrizione and TipoPeso are skipped in the order, but their members are in the list, so
    // their keys are still tried one by one.
    std::vector<std::string> angledKeys = {"Id"};
    angledKeys.insert(angledKeys.end(), spanKeys.begin(), spanKeys.end());
    for (const char* key : {"Tipo", "xPosFrontPerc", "xPosRearPerc", "yPosCordaFrontPerc", "yPosCordaRearPerc", "Angle",
                            "SpessoreMM", "RibAlleggs_AUTO", "RibAlleggs_SplitLongFactor", "Id", "Nome", "Peso"})
        angledKeys.push_back(key);
    // Here the index comes before the section, the other way round from CCentina.
    cases.push_back(MakeCase<Angled>(
        "AngledRib", angledKeys, {}, angled, Plain<Angled>,
        [](Angled& r, CIniFile& ini) { r.Save(ini, 0, kPanelSection); },
        [](Angled& r, CIniFile& ini) { r.Load(ini, 0, kPanelSection); }));

    // Gives AddMaterial an owner with a member to point at, as HolesOwner does for the holes.
    struct MaterialOwner
    {
        CMaterial material;
    };
    std::vector<Member<MaterialOwner>> material;
    AddMaterial(material, &MaterialOwner::material);
    // The index 2 is part of where the material is stored, so both calls must use the same one.
    cases.push_back(MakeCase<MaterialOwner>(
        "Material", {"Id", "Nome", "Descrizione", "TipoPeso", "Peso"}, {}, material, Plain<MaterialOwner>,
        [](MaterialOwner& r, CIniFile& ini) { r.material.Save(ini, 2, kSection); },
        [](MaterialOwner& r, CIniFile& ini) { r.material.Load(ini, 2, kSection); }));

    using P = CPannello;
    // Holds the panel's plain values; the two-element arrays and the spars follow below. Ribs and
    // outlines are not compared.
    std::vector<Member<P>> panel = {
        M<P>("Id", &P::m_Id, 5), M<P>("LunghezzaMM", &P::m_LunghezzaMM, 412.5), M<P>("IS_WINGTIP", &P::m_IS_WINGTIP, 1),
        M<P>("yTEFineMM", &P::m_yTEFineMM, 12.25), M<P>("yLEFineMM", &P::m_yLEFineMM, 201.75),
        M<P>("SpessoreInizioTE", &P::m_SpessoreInizioTE, 0.8), M<P>("SpessoreFineTE", &P::m_SpessoreFineTE, 0.6),
        M<P>("DiedroTipo", &P::m_DiedroTipo, 1), M<P>("DiedroAngolo", &P::m_DiedroAngolo, 0.05),
        M<P>("DiedroElevazioneMM", &P::m_DiedroElevazioneMM, 30.0), M<P>("DiedroApplicatoA", &P::m_DiedroApplicatoA, 2),
        M<P>("WashoutTipoInizio", &P::m_WashoutTipoInizio, 1),
        M<P>("WashoutAngoloInizio", &P::m_WashoutAngoloInizio, -0.01),
        M<P>("WashoutTipoFine", &P::m_WashoutTipoFine, 1), M<P>("WashoutAngoloFine", &P::m_WashoutAngoloFine, -0.03),
        M<P>("BTTipo", &P::m_BTTipo, 4), M<P>("BTTipoDiedro", &P::m_BTTipoDiedro, 2),
        M<P>("BT_APPOGGIA_SU_SUP_ESTERNA", &P::m_BT_APPOGGIA_SU_SUP_ESTERNA, 0),
        M<P>("BT_APPLICA_AD_HALF_RIBS", &P::m_BT_APPLICA_AD_HALF_RIBS, 1),
        M<P>("BT_APPLICA_A_VERT_ANGLED_RIBS", &P::m_BT_APPLICA_A_VERT_ANGLED_RIBS, 0),
        M<P>("BT_IGNORE_WASHOUT_IF_POSSIBLE", &P::m_BT_IGNORE_WASHOUT_IF_POSSIBLE, 1),
        M<P>("BTOverHeightMM", &P::m_BTOverHeightMM, 7.5),
        M<P>("BTFrontOffsetType", &P::m_BTFrontOffsetType, 0), M<P>("BTRearOffsetType", &P::m_BTRearOffsetType, 0),
        M<P>("BT_FRONT_APPLY_EASYSNAP", &P::m_BT_FRONT_APPLY_EASYSNAP, 0),
        M<P>("BT_REAR_APPLY_EASYSNAP", &P::m_BT_REAR_APPLY_EASYSNAP, 0),
        M<P>("BTFrontEasysnapPerc", &P::m_BTFrontEasysnapPerc, 0.25),
        M<P>("BTRearEasysnapPerc", &P::m_BTRearEasysnapPerc, 0.75), M<P>("JOIN_TAVOLETTA", &P::m_JOIN_TAVOLETTA, 1)};
    // Adds one entry per array element. Adding k gives the two elements different values, such as
    // 11 and 12 for BTFrontSizeMM, so mixing up the indexes shows. The stored closures copy i and
    // the value, as they outlive the loop.
    for (int i = 0; i < 2; ++i) {
        const double k = i;
        const auto pair = [&](const char* name, double(P::*member)[2], double value) {
            panel.push_back({std::string(name) + std::to_string(i), [=](P& p) { (p.*member)[i] = value; },
                             [=](const P& a, const P& b) { return Same((a.*member)[i], (b.*member)[i]); }});
        };
        pair("BTFrontSizeMM", &P::m_BTFrontSizeMM, 11.0 + k);
        pair("BTRearSizeMM", &P::m_BTRearSizeMM, 13.0 + k);
        pair("BTFrontOffsetMM", &P::m_BTFrontOffsetMM, 6.0 + k);
        pair("BTRearOffsetMM", &P::m_BTRearOffsetMM, 8.0 + k);
    }
    // Given both ends of both lists, std::equal returns false when the lengths differ, so a lost
    // spar counts as a difference. Two spars make sure that more than the first is stored.
    panel.push_back({"SparsTavoletta", [](P& p) { p.m_SparsTavoletta = {{120.0, 5.0, 0.3}, {-4.5, 6.25, 1.5}}; },
                     [](const P& a, const P& b) {
                         return std::equal(a.m_SparsTavoletta.begin(), a.m_SparsTavoletta.end(),
                                           b.m_SparsTavoletta.begin(), b.m_SparsTavoletta.end(),
                                           [](const CPoint3D& x, const CPoint3D& y) {
                                               return Same(x.x, y.x) && Same(x.y, y.y) && Same(x.z, y.z);
                                           });
                     }});
    RecordCase panelCase = MakeCase<P>(
        "Panel",
        // The panel store's own tests follow every key's order; these are
        // its first, its last before the spars and a spar's.
        {"Id", "JOIN_TAVOLETTA", "NumSparsTavoletta", "SparTavoletta1_X", "SparTavoletta1_Z"},
        // Loading settles the transitions again.
        {"PanelThicknessTransition", "WashoutTransition"}, panel, NewPanel,
        [](P& p, CIniFile& ini) { p.Save(ini, 0, ""); }, [](P& p, CIniFile& ini) { p.Load(ini, 0, ""); });
    // Index 0 matches the one given to Save and Load. Keys that saving a panel puts in other
    // sections are then not tried one at a time.
    panelCase.ownSection = CPannello::GetSectionName(0).c_str();
    cases.push_back(panelCase);

    using L = CPannelli;
    // Only the number of panels is compared, as their contents have a case of their own. One panel
    // against the none of a fresh list is enough to show whether "Num" was read.
    RecordCase listCase = MakeCase<L>(
        "PanelList", {"Num", "BT_APPLIED_TO_ALL_PANELS"}, {},
        {M<L>("BT_APPLIED_TO_ALL_PANELS", &L::m_BT_APPLIED_TO_ALL_PANELS, 1),
         {"panels", [](L& l) { l.AddNew()->m_LunghezzaMM = 250.0; },
          [](const L& a, const L& b) { return a.GetSize() == b.GetSize(); }}},
        NewPanelList, [](L& l, CIniFile& ini) { l.Save(ini, ""); }, [](L& l, CIniFile& ini) { l.Load(ini, ""); });
    // The saved panel's keys lie in a section of their own and are passed over here.
    listCase.ownSection = "Pannelli";
    cases.push_back(listCase);
    return cases;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RecordCase. Without it, a failure would print the raw bytes of the case.
void PrintTo(const RecordCase& c, std::ostream* out)
{
    *out << c.name;
}

class StoredRecords : public ::testing::TestWithParam<RecordCase>
{
};

TEST_P(StoredRecords, AWrittenRecordReadsBackEqualFieldByField)
{
    const RecordCase& c = GetParam();
    // With 1 as second argument the keys are held in the in-memory store that Contents lists. The
    // order test leaves it out and gets a file.
    CIniFile ini("records.ini", 1);
    c.writeEdited(ini);
    // Comparing with an empty list, rather than asking for a bool, prints the names of the members
    // that differ.
    EXPECT_EQ(c.readDifferences(ini), std::vector<std::string>{});
}

// Takes one key away at a time and reads the rest. Without "Peso", for example, the fresh material
// keeps its default instead of 96.25, and "Peso" is reported. If no member differs, nothing
// depends on the key and the test fails for it.
TEST_P(StoredRecords, EveryKeyWrittenIsRead)
{
    const RecordCase& c = GetParam();
    CIniFile ini("records.ini", 1);
    c.writeEdited(ini);
    const auto exempt = [&](const std::string& name) {
        return std::find(c.notReadBack.begin(), c.notReadBack.end(), name) != c.notReadBack.end();
    };
    std::vector<std::string> checked;
    for (const auto& [key, value] : Contents(ini)) {
        // Cuts at the last slash, so a slash in a section's name does no harm.
        const std::string name = key.substr(key.rfind('/') + 1);
        // Searching backwards from position 0 can only match at the start, so this asks whether
        // the key begins with the section. The added slash keeps "Pannello_#0" from also matching
        // a longer name that starts the same way.
        if ((!c.ownSection.empty() && key.rfind(c.ownSection + "/", 0) != 0) || exempt(name))
            continue;
        CIniFile without("without.ini", 1);
        CopyAllBut(ini, key, without);
        EXPECT_NE(c.readDifferences(without), std::vector<std::string>{}) << key << " is written but not read";
        checked.push_back(name);
    }
    // Guards against passing with nothing tried, as when a record writes no keys. Names are
    // compared without their section, so the two "Id" keys of a rib count as one here.
    for (const std::string& key : c.keyOrder) {
        if (!exempt(key)) {
            EXPECT_NE(std::find(checked.begin(), checked.end(), key), checked.end()) << key << " was not tried";
        }
    }
}

// Nothing is exempt in this test: keys in notReadBack and in other sections must come out with the
// same values too.
TEST_P(StoredRecords, WhatIsReadWritesTheSameKeysAndValues)
{
    const RecordCase& c = GetParam();
    CIniFile ini("records.ini", 1);
    c.writeEdited(ini);
    CIniFile again("again.ini", 1);
    c.rewrite(ini, again);
    EXPECT_EQ(Contents(again), Contents(ini));
}

// Through the profile functions, which keep the order of writing.
TEST_P(StoredRecords, WritesItsKeysInTheirOrder)
{
    const RecordCase& c = GetParam();
    TestFolder folder;
    const std::string path = folder / "order.ini";
    {
        // The inner scope ends the store's life before the file is read below.
        CIniFile ini(path.c_str());
        c.writeEdited(ini);
    }
    // The added newline lets a key on the very first line match the same pattern as the others.
    const std::string text = "\n" + ReadBytes(path);
    size_t at = 0;
    for (const std::string& key : c.keyOrder) {
        // Newline and equals sign pin the whole name, so "Id" does not match the line of
        // "IdPannelloFrom".
        const size_t next = text.find("\n" + key + "=", at);
        // Has to stop the test: npos + 1 wraps to 0, and the search would start again from the
        // top.
        ASSERT_NE(next, std::string::npos) << key << " missing or out of order";
        // One past the newline, so the same line cannot match again when a key is listed twice.
        at = next + 1;
    }
}

// Cases() runs before the first test, while the records and folders are only made when a test
// calls the closures. The last argument puts the case's name in place of a number in the test's
// name.
INSTANTIATE_TEST_SUITE_P(WingRecords, StoredRecords, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

} // namespace
