#pragma once

#include "resources/LayerCategoryFilter.h"

#include "ui/ContextDialog.h"
#include "ui/LayerListCtrl.h"
#include "ui/LayerRangeListCtrl.h"

#include "drawing/entities/TLXLayers.h"
#include "platform/widgets/MessageTarget.h"

#include <vector>

class CColorPalette;
class CLayerCategory;
class CLineTypeTable;
class CLineWeightTable;
class ILayerListPickers;

// What the category dialog shows beside the category, given by the layer manager.
struct CLayerCategoryInputs {
    // The names of the other categories, which the edited one may not take.
    std::vector<CString> takenNames;
    // Every layer the manager lists, which the preview judges.
    const CLayerCategoryFilter* layers = nullptr;
    // The drawing's table, for the current layer's mark; the preview changes nothing.
    CTLXLayers* drawingLayers = nullptr;
    const CColorPalette* palette = nullptr;
    const CLineTypeTable* lineTypes = nullptr;
    const CLineWeightTable* lineWeights = nullptr;
    ILayerListPickers* pickers = nullptr;
    std::vector<CString> lineTypeNames;
    std::vector<CString> fileNames;
};

// "Category definition": a layer category's name and rules, with the layers
// the rules take shown below them and refreshed at every change. It edits
// the category it is given; callers hand it a copy.
class CLayerCategoryDlg : public CContextDialog, public CMessageTarget {
public:
    CLayerCategoryDlg(CLayerCategory& category, CLayerCategoryInputs inputs, CWnd* parent = nullptr);

    // The layers the preview lists.
    const CTLXLayers& GetPreview() const { return m_preview; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnChildMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnAddRule();
    void OnRemoveRule();
    void RefreshPreview();

    CLayerCategory& m_category;
    CLayerCategoryInputs m_in;
    CString m_name;
    CTLXLayers m_preview;
    CLayerRangeListCtrl m_rules;
    CLayerListCtrl m_previewList;
};
