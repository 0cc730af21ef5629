/*
 * Either writes the demo scene to a file or shows a saved scene in the preview dialog. Both paths
 * share one start-up, which sets the units and installs the picture decoders before a scene is
 * built or loaded. The exit code is 1 when loading or saving fails and 2 for wrong arguments.
 */
#include "DemoScene.h"

#include "view3d/Scene3D.h"
#include "view3d/gl/PictureDecoders.h"
#include "view3d/ui/Dial3DPreview.h"

#include "app/StartUp.h"
#include "core/DialUnitaMisura.h"
#include "core/Globals.h"
#include "ui/ProgramResources.h"

#include "platform/widgets/WidgetsReporter.h"
#include "platform/widgets/WinApp.h"

#include <cstdio>
#include <cstring>

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: velmora-scene-preview [--full-wing] SCENE.s3v\n"
                 "       velmora-scene-preview --demo [PLAN-PICTURE] SCENE.s3v   (writes a demo scene)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    CWinApp app("Velmora scene preview");
    EnsureWidgetApplication();
    CWidgetsReporter reporter;
    CScopedReporter messages(reporter);
    InitProgramResources();
    InitUserFolders();
    CDialUnitaMisura units;
    g_UnitsOfMeasure = &units;
    InitDataFolders();
    InstallPictureDecoders();

    CScene3D scene;
    // When argc is 3 there is no plan picture; from 4 on, argv[2] names it. The scene path is the
    // last argument either way.
    if (argc >= 3 && std::strcmp(argv[1], "--demo") == 0) {
        BuildDemoScene(scene, argc >= 4 ? CString(argv[2]) : CString());
        return scene.Save(argv[argc - 1], 1) ? 0 : 1;
    }
    const bool fullWing = argc == 3 && std::strcmp(argv[1], "--full-wing") == 0;
    if (argc != 2 && !fullWing)
        return Usage();
    if (!scene.Load(argv[argc - 1]))
        return 1;
    CDial3DPreview preview;
    // The dialog gets the scene by pointer, so scene is declared first and outlives it.
    preview.m_scene = &scene;
    preview.m_fullWingOnly = fullWing ? 1 : 0;
    preview.DoModal();
    return 0;
}
