#pragma once

#include "ui/EditListCtrl.h"

#include "platform/widgets/ImageList.h"

class CColorPalette;
class CLayerChangeList;
class CLineTypeTable;
class CLineWeightTable;
class CTLXCurves;
class CTLXLayer;
class CTLXLayers;
class ILayerListPickers;

// What a layer list shows and edits, set by its host before the set-up: the
// working table (the layers listed, file layers among them), the drawing's
// own table (a layer of the drawing changes in both, found there by name),
// the resources, the pickers, the manager's two change lists of file layers
// and two permissions.
struct CLayerListInputs {
    CTLXLayers* working = nullptr;
    CTLXLayers* drawing = nullptr;
    const CColorPalette* palette = nullptr;
    const CLineTypeTable* lineTypes = nullptr;
    const CLineWeightTable* lineWeights = nullptr;
    ILayerListPickers* pickers = nullptr;
    CLayerChangeList* changes[2] = {nullptr, nullptr};
    bool mayPickLineTypes = true;
    bool mayPickLineWeights = true;
};

// The layers of a table, one row each, with their states as "On"/"Off"
// texts and images, colour, line type, line weight, element count and file.
// A click on a cell of the current row toggles or picks that value; on the
// name it renames the layer. A row's value is its layer's id.
class CLayerListCtrl : public CEditListCtrl {
public:
    enum Column : int {
        kId, kName, kOn, kAdd, kLock, kSelect, kSnap, kPrint, kColor, kLineType, kLineWeight, kCount, kFile,
    };
    static constexpr int kNameLimit = 255;

    void SetInputs(const CLayerListInputs& inputs) { m_in = inputs; }
    const CLayerListInputs& GetInputs() const { return m_in; }

    void SetupColumns();
    // Fills the rows from the working table; with keepSelection the rows of
    // the layers selected before are selected again.
    void RefreshRows(bool keepSelection);
    // The first row whose name is exactly this; -1 when none.
    int FindRowByName(const char* name) const;

    bool StartEdit(int row, int column) override;
    // The rename: a committed name is made valid and refused when empty or
    // when another row has it (any case); a cancelled one is dropped unchecked.
    bool EndEdit(bool commit) override;

private:
    struct Target;
    bool FindTarget(int row, Target& target) const;
    void BuildImages();
    void FillRow(int row, const CTLXLayer& layer, bool current);
    void WriteStates(int row, const CTLXLayer& layer, bool fileLayer);
    void ToggleState(int row, int column, const Target& target);
    void MakeCurrent(int row, const Target& target);
    void PickValue(int column, const Target& target);
    void RefillShowing(const CString& name);
    bool IsNameRefused(int row, const CString& name) const;

    CLayerListInputs m_in;
    CImageList m_images;
    int m_firstWeightImage = 0;
};

// A typed layer name made valid: "*" and "|" become "-"; blanks, "<", ">",
// "/" and "\" become "_".
CString MakeValidLayerName(CString name);
