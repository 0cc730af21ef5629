#pragma once

class CIniFile;

// How a solid wing's section templates are placed along each panel and
// shaped around its section: the stored "TT" keys of section
// "NoseTemplates". Fractions are of the chord, the thickest point's x or
// the section's height.
struct CSectionTemplateSettings
{
    static constexpr const char* kSection = "NoseTemplates";
    // Other kinds build no template.
    enum Kind { kWhole = 0, kLowerAndUpper = 1, kNose = 2 };
    enum Placement { kFromRoot = 0, kFromTip = 1, kCentred = 2, kEvenlySpread = 3 };

    // A missing or damaged key keeps the current value.
    void Read(CIniFile& ini);
    void Write(CIniFile& ini) const;

    int m_TTTipo = kLowerAndUpper;
    int m_TTTipoPosizionalmento = kCentred;
    int m_TT_APPLY_ROOT = 1;
    int m_TT_APPLY_TIP = 1;
    double m_TTDistanceMM = 50.0;
    double m_TTUpperLengthPerc = 1.0;
    double m_TTLowerLengthPerc = 0.75;
    double m_TTUpperHeightPerc = 0.5;
    double m_TTLowerHeightPerc = 0.5;
    double m_TTFrontLengthPerc = 0.2;
    double m_TTRearLengthPerc = 0.2;
    double m_TTThicknessMM = 5.0;
    int m_TTRoundCorners = 1;
    double m_TTRoundCornerRadiusMM = 2.0;
};
