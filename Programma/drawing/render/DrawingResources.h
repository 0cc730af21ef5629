#pragma once

class CColorPalette;
class CHatchPatternTable;
class CLineTypeTable;
class CLineWeightTable;
class CSymbolLibrary;

// The tables and libraries a paint draws with and the scales of the drawing
// they belong to. Tables are borrowed; null ones fall back as the resolution
// rules say (Begin takes the program's palette when none is given).
struct CDrawingResources
{
    // The drawing tolerance of the program's current drawing.
    CDrawingResources();

    CSymbolLibrary* symbols = nullptr;
    CLineTypeTable* lineTypes = nullptr;
    CHatchPatternTable* hatchPatterns = nullptr;
    CColorPalette* palette = nullptr;
    CLineWeightTable* lineWeights = nullptr;
    double lineTypeScale = 1.0;
    double unitFactor = 1.0;             // millimetres per drawing unit
    double widthMagnification = 1.0;
    double drawingTolerance;             // drawing units
};
