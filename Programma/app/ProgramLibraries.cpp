/*
 * Fills the program's one shared set of drawing libraries, and the symbol library, from folders
 * whose globals must be set before LoadFolders runs.
 */
#include "app/ProgramLibraries.h"

#include "core/Globals.h"
#include "drawing/entities/DrawingGlobals.h"
#include "drawing/entities/SymbolLibrary.h"

void CProgramLibraries::LoadFolders()
{
    lineTypes.LoadFolder(g_LinePatternsFolder);
    hatchPatterns.LoadFolder(g_HatchStylesFolder);
    textStyles.LoadFolder(g_TextStylesFolder);
    dimensionStyles.LoadFolder(g_DimensionStylesFolder);
    g_SymbolLibrary.LoadFolder(g_SymbolsFolder);
}

CProgramLibraries& ProgramLibraries()
{
    // Built on the first call, and the same object is returned ever after.
    static CProgramLibraries libraries;
    return libraries;
}
