#pragma once

#include "resources/LayerCategoryFilter.h"
#include "resources/LayerNameMap.h"

#include "ui/ContextDialog.h"
#include "ui/HoverButton.h"
#include "ui/LayerChangeList.h"
#include "ui/LayerListCtrl.h"

#include "drawing/entities/LayerCategories.h"
#include "drawing/entities/TLXLayers.h"
#include "platform/widgets/TreeCtrl.h"

#include <array>
#include <functional>
#include <vector>

class CCadDrawingArray;
class CColorPalette;
class CDrawingObject;
class CLineTypeTable;
class CLineWeightTable;
class CTLXCurves;
class CUndoStep;
class ILayerListPickers;

// What the layer manager manages and shows, given by the opening view.
struct CLayerManagerInputs {
    CTLXCurves* curves = nullptr;
    CCadDrawingArray* multiFile = nullptr;   // null in the CAM editor
    const CColorPalette* palette = nullptr;
    const CLineTypeTable* lineTypes = nullptr;
    const CLineWeightTable* lineWeights = nullptr;
    ILayerListPickers* pickers = nullptr;
    // The drawing's layer categories; without them the tree offers none.
    CLayerCategories* categories = nullptr;
    bool mayPickLineTypes = true;
    bool mayPickLineWeights = true;
};

// "Layers manager": every layer of a drawing beside those of the drawings it
// references and shows with it. It edits a copy of the drawing's table and
// keeps the On, Snap and Print changes of the other drawings' layers in
// change lists; nothing reaches a drawing before Commit, so Cancel leaves
// every drawing as it was. The tree beside the list holds the drawing's
// layer categories (a copy too): choosing one lists only its layers.
class CLayerManagerDlg : public CContextDialog {
public:
    CLayerManagerDlg(const CLayerManagerInputs& inputs, CWnd* parent = nullptr);

    // The edited copy of the drawing's table.
    const CTLXLayers& GetTable() const { return m_table; }
    // The edited copy of the drawing's categories.
    const CLayerCategories& GetCategories() const { return m_categories; }
    // After OK: the copies become the drawing's table and categories, the recorded changes
    // reach every loaded copy of the other drawings, the references' and
    // multi-file drawings' display tables follow, and selected entities the
    // layers no longer let be selected are deselected.
    void Commit();
    // Commit as one command of the drawing whose curves the dialog shows:
    // first the live entities on no layer of the table they were drawn with
    // move to layer 0 in one undo step, so a layer the dialog added under
    // their stale index does not take them.
    void Commit(CDrawingObject& drawing);

    // The states the twelve state buttons set.
    enum class State { kOn, kAdd, kLock, kSelect, kSnap, kPrint };

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnTimer(UINT id) override;
    void OnDestroy() override;

private:
    // The layer list, telling the dialog of selection changes.
    class CManagerList : public CLayerListCtrl {
    public:
        explicit CManagerList(CLayerManagerDlg& owner) : m_owner(owner) {}

    protected:
        void OnSelectionChanged() override;

    private:
        CLayerManagerDlg& m_owner;
    };

    // Where each list's layers end in a collected table: the drawing's, then
    // the references', then the multi-file drawings'.
    struct LayerSpans {
        int ownEnd;
        int xrefEnd;
    };

    void FillRegistries();
    void RegisterReferences(CTLXCurves& curves, int depth);
    void FillList(bool keepSelection);
    // Every layer the list can show, in the sort mode's order.
    LayerSpans CollectLayers(CTLXLayers& into) const;
    void BuildFilter(const CTLXLayers& all, LayerSpans spans, CLayerCategoryFilter& filter) const;
    void ApplyPendingChanges(CTLXLayer& layer) const;
    void CopyUsageCounts();
    void UpdateStatus();
    std::vector<int> SelectedRows() const;
    // The copy's layer of a row of the current drawing; null for others.
    CTLXLayer* OwnLayer(int row) const;
    void SelectOnly(const CString& name);
    void SelectRowsQuietly(const std::function<void()>& select);

    void OnNewLayer();
    void OnRemoveSelected();
    void OnSelectAll(bool select);
    void OnState(State state, int value);
    void OnSave();
    void OnLoad();
    void OnMakeCurrent();

    void FillTree();
    void OnCategoryChosen();
    void UpdateCategoryButtons();
    // The category dialog on the category (index -1: a new one); true on OK.
    bool EditCategory(CLayerCategory& category, int index);
    void OnNewCategory();
    void OnEditCategory();
    void OnRemoveCategory();
    void OnSaveCategories();
    void OnLoadCategories();
    // The live entities on no named layer moved to layer 0, each recorded in the step.
    int MoveStrayEntities(CUndoStep& step);

    CLayerManagerInputs m_in;
    CTLXLayers m_table;
    CTLXLayers m_shown;
    CLayerNameMap m_xrefLayers;
    CLayerNameMap m_multiFileLayers;
    CLayerChangeList m_changes[2];
    int m_sortMode = 0;
    bool m_selectingRows = false;
    int m_shownCurrent = -2;
    CManagerList m_list{*this};
    CLayerCategories m_categories;
    int m_category = -1;   // the chosen category's index; -1: every layer
    bool m_fillingTree = false;
    CTreeCtrl m_tree;
    std::array<CHoverButton, 12> m_stateButtons;
};

// How deep the manager follows references inside referenced drawings.
constexpr int kLayerManagerReferenceDepth = 64;
