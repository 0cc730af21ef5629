#pragma once

#include "drawing/entities/DimStyleArray.h"
#include "drawing/entities/HatchPatternTable.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/styles/TextStyleArray.h"

// The program-wide drawing resource libraries, each read from its folder in
// the user's documents at start-up. The symbols go into the drawings' own
// program library (g_SymbolLibrary), which the drawings offer new symbols to.
struct CProgramLibraries {
    CLineTypeTable lineTypes;
    CHatchPatternTable hatchPatterns;
    CTextStyleArray textStyles;
    CDimStyleArray dimensionStyles;

    // From the five folders of the globals, in this order: line patterns,
    // hatch styles, text styles, dimension styles, symbols.
    void LoadFolders();
};

CProgramLibraries& ProgramLibraries();
