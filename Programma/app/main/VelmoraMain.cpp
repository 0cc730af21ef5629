/*
 * Wires the program together and runs it: the application object, the message reporter, the
 * command line and the service hooks are all in place before RunApplication takes control.
 */
#include "airfoils/ui/DialAirfoilLibrary.h"
#include "app/FatalSignals.h"
#include "app/ProgramServices.h"
#include "app/VelmoraApp.h"
#include "cad/ui/CadDocTemplate.h"
#include "platform/widgets/DocTemplate.h"
#include "platform/widgets/WidgetsReporter.h"

#include <vector>

int main(int argc, char** argv)
{
    CVelmoraApp app;
    CWidgetsReporter reporter;
    CScopedReporter messages(reporter);
    // Starts at argv + 1 to leave out the program's own name.
    app.SetCommandLine(std::vector<CString>(argv + 1, argv + argc));
    InstallFatalSignalHandlers();
    ProgramServices().registerDocumentTemplates = [](CVelmoraApp& velmora) {
        velmora.AddDocTemplate(MakeCadDocTemplate());
    };
    ProgramServices().runAirfoilLibrary = [] {
        CDialAirfoilLibrary library(false);
        library.DoModal();
    };
    return RunApplication(app, argc, argv);
}
