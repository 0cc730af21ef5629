#pragma once

#include "ui/EditListCtrl.h"

#include "platform/widgets/ImageList.h"

#include <vector>

class CColorPalette;
class CLayerCategoryRules;
class ILayerListPickers;

// What a rule list shows and edits, set by its host: the category's rules,
// the palette and pickers, and the names the drop-down pickers offer.
struct CLayerRangeListInputs {
    CLayerCategoryRules* rules = nullptr;
    const CColorPalette* palette = nullptr;
    ILayerListPickers* pickers = nullptr;
    std::vector<CString> lineTypeNames;
    std::vector<CString> fileNames;
};

// The filter rules of a layer category, one row each: the id range and name
// pattern typed in place, the six three-state conditions, colour and file
// type cycled or picked by a click, line type and file name picked from a
// drop-down list over the cell. A row's value is its rule's index; every
// change is told to the parent as a committed edit.
class CLayerRangeListCtrl : public CEditListCtrl {
public:
    enum Column : int {
        kNumber, kFirstId, kLastId, kName, kOn, kAdd, kLock, kSelect, kSnap, kPrint, kColor, kLineType,
        kLineWeight, kFileType, kFileName,
    };

    void SetInputs(CLayerRangeListInputs inputs) { m_in = std::move(inputs); }
    void SetupColumns();
    void RefreshRows();

    bool StartEdit(int row, int column) override;
    bool EndEdit(bool commit) override;

private:
    void BuildImages();
    void FillRow(int row);
    bool Act(int row, int column);
    void RefillShowing(int ruleIndex);

    CLayerRangeListInputs m_in;
    CImageList m_images;
};
