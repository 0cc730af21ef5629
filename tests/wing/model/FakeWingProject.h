/*
 * Answers the wing code's questions about its project from plain public fields, which a test sets
 * beforehand and can read afterwards. Length and wingtip thickness are written to the same fields
 * their getters read, so a change made by the code under test shows in its next query. The panel
 * count and the outline reset flag are only recorded for the test to look at. A few settings are
 * constants with no field behind them.
 */
#pragma once

#include "wing/model/AlleggSettings.h"
#include "wing/model/MovablePartCut.h"
#include "wing/model/SectionTemplateSettings.h"
#include "wing/model/WingProject.h"

#include "drawing/entities/TLXCurves.h"

// A project of fixed values for the panel and rib tests.
struct FakeWingProject final : IWingProject
{
    bool fullLoad = true;
    bool solidWing = false;
    // Matters only when solidWing is set, since a wing that is not solid uses airfoils regardless.
    bool solidWithAirfoils = false;
    int ereditaDiedro = 0;
    double halfWingMM = 1000.0;
    double rootChordMM = 250.0;
    double halfWingDistanceMM = 0.0;
    int sectionPoints = 250;
    int airfoilStorage = 0;
    CString readFolder;
    CString writeFolder;
    int panelCount = 0;
    double wingtipThicknessMM = 3.0;
    // No building board unless a test asks for one.
    int boardApply = 0;
    double boardThicknessMM = 6.0;
    int boardSmallSlots = 0;
    // What an older layout's tip panel handed over; -1 when nothing was.
    double olderWingtipThicknessMM = -1.0;
    int outlinesReset = 0;

    bool IsFullLoad() const override { return fullLoad; }
    bool IsAlaATavoletta() const override { return solidWing; }
    bool UsesAirfoils() const override { return !solidWing || solidWithAirfoils; }
    double GetLunghezzaMM() const override { return halfWingMM; }
    double GetCordaRootMM() const override { return rootChordMM; }
    double GetDistanzaFraSemialiMM() const override { return halfWingDistanceMM; }
    int GetRibsInterpolationType() const override { return 0; }
    int GetTEThicknessType() const override { return 0; }
    double GetWashoutApplicationPerc() const override { return 0.25; }
    int GetEreditaDiedroPerWingtip() const override { return ereditaDiedro; }
    int GetApplyRootVert() const override { return 0; }
    int GetSectionPointCount() const override { return sectionPoints; }
    int GetTipoFormatoFile() const override { return airfoilStorage; }
    // Two separate folders let a test give reading and writing different places.
    CString GetProjectFilePath(bool forReading) const override { return forReading ? readFolder : writeFolder; }
    void SetLunghezzaMM(double lengthMM) override { halfWingMM = lengthMM; }
    void SetPanelCount(int count) override { panelCount = count; }
    int GetBTPlanformApply() const override { return boardApply; }
    double GetBTPlanformThicknessMM() const override { return boardThicknessMM; }
    int GetBTPlanformSmallSlots() const override { return boardSmallSlots; }
    double GetWingtipThicknessMM() const override { return wingtipThicknessMM; }
    void SetWingtipThicknessMM(double thicknessMM) override { wingtipThicknessMM = thicknessMM; }
    void TakeOlderWingtipSettings(CIniFile&, const char*, double thicknessMM) override
    {
        // Kept apart from the current thickness: after a handover of 5.0 both fields hold 5.0, and
        // a later SetWingtipThicknessMM(2.0) changes only the other one. The stream and the name
        // are ignored.
        olderWingtipThicknessMM = thicknessMM;
        wingtipThicknessMM = thicknessMM;
    }
    void SetOutlinesReset(int flag) override { outlinesReset = flag; }
    CTLXCurves* GetJointSparPlans() override { return &jointSparPlans; }
    CMovablePartCut* GetMovablePartCut() override { return &movablePartCut; }
    CAlleggSettings* GetSolidWingHoles() override { return &solidWingHoles; }
    const CSectionTemplateSettings* GetSectionTemplateSettings() const override { return &sectionTemplates; }

    // These four are owned here and handed out by address, so callers must not delete them or keep
    // the pointers longer than the project lives. Repeated calls return the same object, so
    // whatever one call adds is still there for the next.
    CTLXCurves jointSparPlans;
    CMovablePartCut movablePartCut;
    CAlleggSettings solidWingHoles;
    CSectionTemplateSettings sectionTemplates;
};
