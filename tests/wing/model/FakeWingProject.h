#pragma once

#include "wing/model/WingProject.h"

// A project of fixed values for the panel and rib tests.
struct FakeWingProject final : IWingProject
{
    bool fullLoad = true;
    bool solidWing = false;
    double halfWingMM = 1000.0;
    double rootChordMM = 250.0;
    double halfWingDistanceMM = 0.0;
    int sectionPoints = 250;

    bool IsFullLoad() const override { return fullLoad; }
    bool IsAlaATavoletta() const override { return solidWing; }
    double GetLunghezzaMM() const override { return halfWingMM; }
    double GetCordaRootMM() const override { return rootChordMM; }
    double GetDistanzaFraSemialiMM() const override { return halfWingDistanceMM; }
    int GetRibsInterpolationType() const override { return 0; }
    int GetTEThicknessType() const override { return 0; }
    double GetWashoutApplicationPerc() const override { return 0.25; }
    int GetEreditaDiedroPerWingtip() const override { return 0; }
    int GetApplyRootVert() const override { return 0; }
    int GetSectionPointCount() const override { return sectionPoints; }
};
