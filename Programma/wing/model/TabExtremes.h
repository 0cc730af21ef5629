#pragma once

// One rib outline's heights over a panel's ribs, which place the building
// board under them: the first and last rib's bottom and top, and the lowest
// bottom and highest top over all ribs (from 0) with the rib holding each.
struct CTabExtremes
{
    // The outlines measured, in their table order.
    enum Outline {
        kWashoutOutline = 0,
        kWashoutSheetingOutline = 1,
        kOutline = 2,
        kSheetingCutOutline = 3,
        kOutlineCount = 4,
    };

    double rootBottom = 0.0;
    double rootTop = 0.0;
    double tipBottom = 0.0;
    double tipTop = 0.0;
    double lowestBottom = 0.0;
    double highestTop = 0.0;
    int lowestIndex = 0;
    int highestIndex = 0;
};

// One of the wing's four board height lines (the washout outline's bottoms
// and tops, then the washout sheeting outline's): at the wing's first rib,
// at the last ribbed panel's last rib, and the extreme over the wing.
struct CTabHeightLine
{
    double first = 0.0;
    double last = 0.0;
    double extreme = 0.0;
};
