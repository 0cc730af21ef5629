#pragma once

#include "ui/ContextDialog.h"

#include "drawing/entities/TLXCurve.h"
#include "platform/ColorRef.h"
#include "platform/widgets/ListCtrl.h"

#include <cstdint>
#include <memory>
#include <vector>

class CTLXCurves;

// Where the object picker shows the entity of its current row: the view
// draws the copy over the drawing in the colour until told otherwise.
class IPickedHighlight {
public:
    virtual ~IPickedHighlight() = default;
    // Null clears the highlight.
    virtual void ShowPickedHighlight(const CTLXCurve* entity, COLORREF color) = 0;
    // The view drawn again where the dialog was.
    virtual void RedrawView() = 0;
};

// One entity under a click.
struct CPickCandidate {
    int kind = 0;
    int32_t id = -1;
};

// "Select single object :": the entities under a click, kind and id, at the
// screen's top-left; the current row's entity blinks red and green in the
// view every 250 ms. OK gives the chosen position in the candidates.
class CSelectObjectDlg : public CContextDialog {
public:
    CSelectObjectDlg(std::vector<CPickCandidate> candidates, const CTLXCurves& curves, IPickedHighlight* view,
                     CWnd* parent = nullptr);
    // The view no longer draws the copy it was handed, which goes with the dialog.
    ~CSelectObjectDlg() override;

    // After OK: the candidate's position; -1 without a selected row.
    int GetChosen() const { return m_chosen; }

    static constexpr UINT kBlinkTimer = 2;
    static constexpr UINT kBlinkMilliseconds = 250;
    static constexpr COLORREF kRed = RgbColor(255, 0, 0);
    static constexpr COLORREF kGreen = RgbColor(0, 255, 0);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnTimer(UINT id) override;
    void OnMove(int x, int y) override;
    void OnDestroy() override;

private:
    class CPickList : public CListCtrl {
    public:
        explicit CPickList(CSelectObjectDlg& owner) : m_owner(owner) {}

    protected:
        void OnSelectionChanged() override { m_owner.OnRowChanged(); }

    private:
        CSelectObjectDlg& m_owner;
    };

    int SelectedRow() const;
    void OnRowChanged();

    std::vector<CPickCandidate> m_candidates;
    const CTLXCurves& m_curves;
    IPickedHighlight* m_view;
    int m_chosen = -1;
    std::unique_ptr<CTLXCurve> m_highlight;
    int m_blinks = 0;
    CPickList m_list{*this};
};
