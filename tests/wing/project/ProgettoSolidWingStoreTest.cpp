// A solid wing's flags, movable-part cut, hole shapes and section-template
// settings stored in the project file and read back, damaged values taking
// their defaults.
#include "wing/project/Progetto.h"

#include "core/IniFile.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Writes through a file on disk and reads it back into a new project.
void RoundTrip(CProgetto& written, CProgetto& read)
{
    // The asserts return from this helper alone, so after a failed save or load the calling test
    // still goes on to its own checks.
    TestFolder folder;
    const std::string path = folder / "Settings.ini";
    {
        // The inner block ends the life of the writing object before the same path is opened
        // again, so what is read has been through Save and Load and cannot come from entries still
        // held in memory.
        CIniFile ini(path.c_str(), 1);
        written.WriteSolidWingSettings(ini);
        ASSERT_EQ(ini.Save(), 1);
    }
    CIniFile ini(path.c_str(), 1);
    ASSERT_EQ(ini.Load(), 1);
    read.ReadSolidWingSettings(ini);
}

// The values set here differ from the defaults that the damaged-value test below expects, such as
// 42.5 against 50.0 for the chord position, so a setting lost on the way would show as its
// default.
TEST(ProgettoSolidWingStore, TheFlagsTheCutAndTheHoleShapesComeBack)
{
    CProgetto written;
    written.m_ALA_A_TAVOLETTA = 1;
    written.m_HA_CURVANE = 1;
    CMovablePartCut& cut = written.m_MovablePartCut;
    cut.m_APPLY_HINGE_CUT = 1;
    cut.m_APPLY_HINGE_CUT_LIMIT_TIP = 1;
    cut.m_APPLY_HINGE_CUT_LAST_PANEL = 0;
    cut.m_HingeCutChordPosMM = 42.5;
    cut.m_HingeCutAngle = -0.125;
    cut.m_HingeCutThicknessMM = 1.5;
    cut.m_HingeCutLimitTipMM = 380.0;
    cut.m_HingeCutAngleTip = 0.25;
    written.m_SolidWingHoles.m_ThicknessMM = 4.0;
    // The shapes differ in kind, so the checks on the first and second item also prove that the
    // order of the list is kept.
    written.m_SolidWingHoles.m_Shapes.AddNew()->SetRectangle({120, 60}, 40, 20, 0.0);
    written.m_SolidWingHoles.m_Shapes.AddNew()->SetEllipse({220, 50}, 30, 16, 0.5);
    CSectionTemplateSettings& tt = written.m_SectionTemplates;
    tt.m_TTTipo = CSectionTemplateSettings::kNose;
    tt.m_TTTipoPosizionalmento = CSectionTemplateSettings::kEvenlySpread;
    tt.m_TT_APPLY_TIP = 0;
    tt.m_TTDistanceMM = 75.0;
    tt.m_TTLowerLengthPerc = 0.5;
    tt.m_TTRearLengthPerc = 0.1;
    tt.m_TTThicknessMM = 3.0;
    tt.m_TTRoundCorners = 0;
    tt.m_TTRoundCornerRadiusMM = 1.5;

    CProgetto read;
    RoundTrip(written, read);
    EXPECT_TRUE(read.IsAlaATavoletta());
    EXPECT_TRUE(read.UsesAirfoils());
    const CMovablePartCut& back = read.m_MovablePartCut;
    EXPECT_EQ(back.m_APPLY_HINGE_CUT, 1);
    // The root limit and the first-panel flag are not set above. They must come back as 0 and 1,
    // which shows that untouched settings survive the trip beside the changed ones.
    EXPECT_EQ(back.m_APPLY_HINGE_CUT_LIMIT_ROOT, 0);
    EXPECT_EQ(back.m_APPLY_HINGE_CUT_LIMIT_TIP, 1);
    EXPECT_EQ(back.m_APPLY_HINGE_CUT_FIRST_PANEL, 1);
    EXPECT_EQ(back.m_APPLY_HINGE_CUT_LAST_PANEL, 0);
    EXPECT_DOUBLE_EQ(back.m_HingeCutChordPosMM, 42.5);
    EXPECT_DOUBLE_EQ(back.m_HingeCutAngle, -0.125);
    EXPECT_DOUBLE_EQ(back.m_HingeCutThicknessMM, 1.5);
    EXPECT_DOUBLE_EQ(back.m_HingeCutLimitTipMM, 380.0);
    EXPECT_DOUBLE_EQ(back.m_HingeCutAngleTip, 0.25);
    const CSectionTemplateSettings& ttBack = read.m_SectionTemplates;
    EXPECT_EQ(ttBack.m_TTTipo, CSectionTemplateSettings::kNose);
    EXPECT_EQ(ttBack.m_TTTipoPosizionalmento, CSectionTemplateSettings::kEvenlySpread);
    EXPECT_EQ(ttBack.m_TT_APPLY_ROOT, 1);
    EXPECT_EQ(ttBack.m_TT_APPLY_TIP, 0);
    EXPECT_DOUBLE_EQ(ttBack.m_TTDistanceMM, 75.0);
    EXPECT_DOUBLE_EQ(ttBack.m_TTUpperLengthPerc, 1.0);
    EXPECT_DOUBLE_EQ(ttBack.m_TTLowerLengthPerc, 0.5);
    EXPECT_DOUBLE_EQ(ttBack.m_TTRearLengthPerc, 0.1);
    EXPECT_DOUBLE_EQ(ttBack.m_TTThicknessMM, 3.0);
    EXPECT_EQ(ttBack.m_TTRoundCorners, 0);
    EXPECT_DOUBLE_EQ(ttBack.m_TTRoundCornerRadiusMM, 1.5);
    EXPECT_DOUBLE_EQ(read.m_SolidWingHoles.m_ThicknessMM, 4.0);
    // The size is asserted, not just expected, because the lines below index both items and
    // dereference them.
    ASSERT_EQ(read.m_SolidWingHoles.m_Shapes.GetSize(), 2);
    EXPECT_EQ(read.m_SolidWingHoles.m_Shapes.GetAt(0)->m_TipoGeom, CAlleggShape::kRectangle);
    EXPECT_EQ(read.m_SolidWingHoles.m_Shapes.GetAt(1)->m_TipoGeom, CAlleggShape::kEllipse);
    for (int i = 0; i < 2; ++i) {
        // The areas are compared by magnitude, so a region that comes back with the other sign
        // still counts as the same shape.
        CTLXCurve& a = *written.m_SolidWingHoles.m_Shapes.GetAt(i)->m_HoleRegions.GetItem(0);
        CTLXCurve& b = *read.m_SolidWingHoles.m_Shapes.GetAt(i)->m_HoleRegions.GetItem(0);
        EXPECT_NEAR(std::fabs(b.GetArea()), std::fabs(a.GetArea()), 1e-6) << i;
    }
}

// A built-up wing writes only its flags; its solid-wing settings, even when
// present in the file, are not read, and a used project starts again from
// the defaults.
TEST(ProgettoSolidWingStore, ABuiltUpWingKeepsTheDefaults)
{
    // The cut and the hole shape are set although the solid-wing flag stays off: they are the
    // settings that must not reach the reading project.
    CProgetto written;
    written.m_HA_CURVANE = 1;
    written.m_MovablePartCut.m_APPLY_HINGE_CUT = 1;
    written.m_SolidWingHoles.m_Shapes.AddNew()->SetRectangle({120, 60}, 40, 20, 0.0);

    // The reading project starts out as a used solid wing with its own chord position and one
    // shape. Reading must clear all three, giving a flag of 0, 50.0 mm and an empty list; a read
    // that merely skipped the settings would leave 12.0 and the shape in place.
    CProgetto read;
    read.m_ALA_A_TAVOLETTA = 1;
    read.m_MovablePartCut.m_HingeCutChordPosMM = 12.0;
    read.m_SolidWingHoles.m_Shapes.AddNew()->SetRectangle({20, 10}, 4, 2, 0.0);
    RoundTrip(written, read);
    EXPECT_FALSE(read.IsAlaATavoletta());
    EXPECT_EQ(read.m_HA_CURVANE, 1);
    EXPECT_TRUE(read.UsesAirfoils());
    EXPECT_EQ(read.m_MovablePartCut.m_APPLY_HINGE_CUT, 0);
    EXPECT_DOUBLE_EQ(read.m_MovablePartCut.m_HingeCutChordPosMM, 50.0);
    EXPECT_EQ(read.m_SolidWingHoles.m_Shapes.GetSize(), 0);

    // The round trip cannot tell whether the writer or the reader left the cut out, so the entries
    // are queried directly. The -1 is the value returned for a missing key, and as the flag is 0
    // or 1 it cannot be mistaken for a stored one.
    CIniFile file("built-up.ini", 1);
    written.WriteSolidWingSettings(file);
    EXPECT_EQ(file.GetInt(CMovablePartCut::kSection, "APPLY_HINGE_CUT", -1), -1);
}

// Each case damages one entry and then checks the whole set of defaults, so a bad value must
// neither get through nor disturb the settings around it. A thickness of "0", for example, must
// give 1.0: not 0, and not the 3.0 the project held before.
TEST(ProgettoSolidWingStore, DamagedValuesTakeTheirDefaults)
{
    struct Case
    {
        const char* section;
        const char* key;
        const char* value;
    };
    // The table mixes flags and choices outside their range, numbers that are not finite, and
    // finite ones too large or too small to use. 1e308 matters because a check for finite values
    // alone would let it pass. The huge item count must end in an empty list.
    const std::vector<Case> cases = {
        {"Gen", "HA_CURVANE", "2"},
        {"Gen", "HA_CURVANE", "-1"},
        {"Gen", "HA_CURVANE", "nan"},
        {"AlaATavoletta", "APPLY_HINGE_CUT", "7"},
        {"AlaATavoletta", "APPLY_HINGE_CUT_FIRST_PANEL", "-1"},
        {"AlaATavoletta", "HingeCutChordPosMM", "nan"},
        {"AlaATavoletta", "HingeCutChordPosMM", "1e308"},
        {"AlaATavoletta", "HingeCutThicknessMM", "0"},
        {"AlaATavoletta", "HingeCutThicknessMM", "-1"},
        {"AlaATavoletta", "HingeCutThicknessMM", "inf"},
        {"AlaATavoletta", "HingeCutAngle", "1e308"},
        {"AlaATavoletta", "HingeCutAngleRoot", "-inf"},
        {"AlaATavoletta", "HingeCutLimitRootMM", "-1e12"},
        {"AlaATavoletta", "HingeCutLimitTipMM", "nan"},
        {"AlaATavoletta", "Allegg_ThicknessMM", "-3"},
        {"AlaATavoletta", "Allegg_ThicknessMM", "nan"},
        {"AlaATavoletta", "Allegg_SplitLongFactor", "0"},
        {"AlaATavoletta", "Allegg_ModoWeb", "9"},
        {"AlaATavoletta", "Allegg_NumItems", "1000000000"},
        {"NoseTemplates", "TTTipo", "3"},
        {"NoseTemplates", "TTTipoPosizionalmento", "-1"},
        {"NoseTemplates", "TT_APPLY_ROOT", "2"},
        {"NoseTemplates", "TTDistanceMM", "0"},
        {"NoseTemplates", "TTDistanceMM", "nan"},
        {"NoseTemplates", "TTDistanceMM", "1e308"},
        {"NoseTemplates", "TTUpperHeightPerc", "-0.5"},
        {"NoseTemplates", "TTFrontLengthPerc", "inf"},
        {"NoseTemplates", "TTThicknessMM", "-5"},
        {"NoseTemplates", "TTRoundCornerRadiusMM", "nan"},
    };
    for (const Case& c : cases) {
        // This file is neither saved nor loaded: the entries go straight from the write calls to
        // the reader, text such as "nan" included.
        CIniFile ini("damaged.ini", 1);
        // The solid-wing flag has to be on, since a built-up wing does not read these sections and
        // the defaults would then appear whatever the damaged value was.
        ini.WriteInt("Gen", "ALA_A_TAVOLETTA", 1);
        ini.WriteString(c.section, c.key, c.value);
        CProgetto read;
        // These values differ from the defaults, so the checks below pass only if reading resets
        // the project, both for the damaged key and for the keys the file does not hold.
        read.m_HA_CURVANE = 1;
        read.m_MovablePartCut.m_HingeCutThicknessMM = 3.0;
        read.m_SolidWingHoles.m_ThicknessMM = 2.0;
        read.m_SectionTemplates.m_TTDistanceMM = 20.0;
        read.ReadSolidWingSettings(ini);
        const std::string what = std::string(c.key) + "=" + c.value;
        EXPECT_TRUE(read.IsAlaATavoletta()) << what;
        // The flag was 1 before reading and must be 0 in every case, whether its entry is damaged
        // or missing.
        EXPECT_EQ(read.m_HA_CURVANE, 0) << what;
        // A solid wing uses airfoils only with HA_CURVANE on. The built-up wing above uses them
        // too, and the solid wing of the first test does because it sets both flags.
        EXPECT_FALSE(read.UsesAirfoils()) << what;
        const CMovablePartCut& cut = read.m_MovablePartCut;
        EXPECT_EQ(cut.m_APPLY_HINGE_CUT, 0) << what;
        EXPECT_EQ(cut.m_APPLY_HINGE_CUT_FIRST_PANEL, 1) << what;
        EXPECT_DOUBLE_EQ(cut.m_HingeCutChordPosMM, 50.0) << what;
        EXPECT_DOUBLE_EQ(cut.m_HingeCutThicknessMM, 1.0) << what;
        EXPECT_DOUBLE_EQ(cut.m_HingeCutAngle, 0.0) << what;
        EXPECT_DOUBLE_EQ(cut.m_HingeCutAngleRoot, 0.0) << what;
        EXPECT_DOUBLE_EQ(cut.m_HingeCutLimitRootMM, 10.0) << what;
        EXPECT_DOUBLE_EQ(cut.m_HingeCutLimitTipMM, 100.0) << what;
        EXPECT_DOUBLE_EQ(read.m_SolidWingHoles.m_ThicknessMM, 5.0) << what;
        EXPECT_DOUBLE_EQ(read.m_SolidWingHoles.m_SplitLongFactor, 1.0) << what;
        EXPECT_EQ(read.m_SolidWingHoles.m_ModoWeb, 0) << what;
        EXPECT_EQ(read.m_SolidWingHoles.m_Shapes.GetSize(), 0) << what;
        const CSectionTemplateSettings& tt = read.m_SectionTemplates;
        EXPECT_EQ(tt.m_TTTipo, CSectionTemplateSettings::kLowerAndUpper) << what;
        EXPECT_EQ(tt.m_TTTipoPosizionalmento, CSectionTemplateSettings::kCentred) << what;
        EXPECT_EQ(tt.m_TT_APPLY_ROOT, 1) << what;
        EXPECT_DOUBLE_EQ(tt.m_TTDistanceMM, 50.0) << what;
        EXPECT_DOUBLE_EQ(tt.m_TTUpperHeightPerc, 0.5) << what;
        EXPECT_DOUBLE_EQ(tt.m_TTFrontLengthPerc, 0.2) << what;
        EXPECT_DOUBLE_EQ(tt.m_TTThicknessMM, 5.0) << what;
        EXPECT_DOUBLE_EQ(tt.m_TTRoundCornerRadiusMM, 2.0) << what;
    }
    // Here the solid-wing flag itself is damaged. It must fall back to 0, and the valid hinge cut
    // stored beside it must then stay unread.
    for (const char* flag : {"2", "-1", "nan", "1000000000"}) {
        CIniFile ini("damaged.ini", 1);
        ini.WriteString("Gen", "ALA_A_TAVOLETTA", flag);
        ini.WriteInt(CMovablePartCut::kSection, "APPLY_HINGE_CUT", 1);
        CProgetto read;
        // Starting from 1 makes the 0 expected below a result of reading, not the state of a new
        // project.
        read.m_ALA_A_TAVOLETTA = 1;
        read.ReadSolidWingSettings(ini);
        EXPECT_FALSE(read.IsAlaATavoletta()) << flag;
        EXPECT_EQ(read.m_MovablePartCut.m_APPLY_HINGE_CUT, 0) << flag;
    }
}

} // namespace
