#include "app/FatalSignals.h"
#include "app/VelmoraApp.h"
#include "platform/widgets/WidgetsReporter.h"

#include <vector>

int main(int argc, char** argv)
{
    CVelmoraApp app;
    CWidgetsReporter reporter;
    CScopedReporter messages(reporter);
    app.SetCommandLine(std::vector<CString>(argv + 1, argv + argc));
    InstallFatalSignalHandlers();
    return RunApplication(app, argc, argv);
}
