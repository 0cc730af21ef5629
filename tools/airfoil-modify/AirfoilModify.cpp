// velmora-airfoil-modify [chord in mm]: the airfoil library in select mode,
// then the modification dialog on the chosen airfoil at the chord (200 mm
// unless given). Prints the airfoil OK returned.
#include "airfoils/AirfoilDatabase.h"
#include "airfoils/ui/DialAirfoilLibrary.h"
#include "app/StartUp.h"
#include "core/DialUnitaMisura.h"
#include "core/Globals.h"
#include "ui/ProgramResources.h"
#include "wing/ui/DialModificaProfilo.h"

#include "platform/widgets/WidgetsReporter.h"
#include "platform/widgets/WinApp.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kDefaultChordMM = 200.0;

class CAirfoilModifyApp : public CWinApp {
public:
    explicit CAirfoilModifyApp(double chord) : CWinApp("Velmora"), m_chord(chord) {}

    bool InitInstance() override
    {
        InitUserFolders();
        // The global only points at m_units, which lives as long as the app object. It is set
        // before either dialog is created, and ExitInstance clears it.
        g_UnitsOfMeasure = &m_units;
        LoadProgramOptions();
        InitDataFolders();
        InitProgramResources();
        // Both dialogs below are given a pointer to this local, so it is declared before them and
        // outlives them.
        CProfilo airfoil;
        CDialAirfoilLibrary library(true);
        library.SetCallerAirfoil(&airfoil);
        // Cancelling the library, or leaving it with OK but no airfoil name, ends here without the
        // second dialog.
        if (library.DoModal() != IDOK || airfoil.m_name.IsEmpty())
            return false;
        CDialModificaProfilo modify(&airfoil, m_chord);
        if (modify.DoModal() == IDOK) {
            std::printf("%s: %d upper and %d lower points, thickness %.2f%%\n", airfoil.m_name.c_str(),
                        airfoil.m_upper.GetSize(), airfoil.m_lower.GetSize(), airfoil.m_maxThickness);
        }
        // The modal dialogs have done all the work by now, so OK and cancel alike return false.
        return false;
    }

    int ExitInstance() override
    {
        CloseAirfoilDatabase();
        g_UnitsOfMeasure = nullptr;
        return CWinApp::ExitInstance();
    }

private:
    double m_chord;
    CDialUnitaMisura m_units;
};

double ChordArgument(int argc, char** argv)
{
    if (argc < 2)
        return kDefaultChordMM;
    char* end = nullptr;
    const double chord = std::strtod(argv[1], &end);
    // With 'abc' strtod consumes nothing, with '200mm' it stops at the first m, and 'inf', 'nan'
    // or an overflowing '1e999' is not finite. These, like zero and negative chords, fall back to
    // the default.
    if (end == argv[1] || *end != '\0' || !std::isfinite(chord) || chord <= 0.0) {
        std::fprintf(stderr, "velmora-airfoil-modify: the chord '%s' is no length in mm; using %.0f\n", argv[1],
                     kDefaultChordMM);
        return kDefaultChordMM;
    }
    return chord;
}

}  // namespace

int main(int argc, char** argv)
{
    CAirfoilModifyApp app(ChordArgument(argc, argv));
    CWidgetsReporter reporter;
    CScopedReporter messages(reporter);
    return RunApplication(app, argc, argv);
}
