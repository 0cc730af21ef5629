/*
 * Pairs five lists with five options by position and leaves the check boxes and swatches to the
 * base page's tables. The base page calls FillExtras and StoreExtras after its own rows, so the
 * lists follow the same fill and store path. Reset writes first values into the options and then
 * refills the controls.
 */
#include "resources/OpzioniCamPage6.h"

#include "resources/OpzioniCamPage6Ids.h"
#include "resources/PrintTexts.h"

#include "core/ProgramOptions.h"

namespace {

// The list position is itself the stored value: 0 for none, 1 for only selected, 2 for all. The
// texts must therefore keep consecutive ids in this order from IDS_SHOW_NONE.
constexpr int kShowChoices = 3;  // none, only selected, all elements

}  // namespace

COpzioniCamPage6::COpzioniCamPage6() : COptionsPage(OpzioniCamPage6Ids::kTemplate)
{
    using namespace OpzioniCamPage6Ids;
    CDrawingOptions& o = g_DrawingOptions;
    // Must stay in the same order as m_choices below; moving an entry in one alone would tie a
    // list to another list's option.
    const UINT ids[kLists] = {kWorkingToolpaths, kRapidMoves, kPlunges, kPoints, kToolpathWidth};
    m_choices = {&o.m_Cam_ShowWorkingToolpath_Type, &o.m_Cam_ShowRapidMoves_Type, &o.m_Cam_ShowPlunge_Type,
                 &o.m_Cam_ShowPoints_Type, &o.m_Cam_ApplyThickness_Type};
    for (int i = 0; i < kLists; ++i)
        m_lists[size_t(i)] = &AddCombo(ids[i]);
    AddCheck(kDottedRapid, o.m_CAM_DOTTED_RAPID_MOVES);
    AddCheck(kElementNumbers, o.m_CAM_SHOW_ELEMENTS_NUMBER);
    AddSwatch(kWorkingColour, o.m_Cam_RGBWorkingToolpath);
    AddSwatch(kWorkingSelColour, o.m_Cam_RGBWorkingToolpathSel);
    AddSwatch(kRapidColour, o.m_Cam_RGBRapidMoves);
    AddSwatch(kRapidSelColour, o.m_Cam_RGBRapidMovesSel);
    AddSwatch(kPlungeColour, o.m_Cam_RGBPlunges);
    AddSwatch(kPlungeSelColour, o.m_Cam_RGBPlungesSel);
}

bool COpzioniCamPage6::OnInitDialog()
{
    COptionsPage::OnInitDialog();
    BindCommand(OpzioniCamPage6Ids::kReset, "COpzioniCamPage6::ResetToFirstValues", [this] { ResetToFirstValues(); });
    return true;
}

void COpzioniCamPage6::FillExtras()
{
    for (int i = 0; i < kLists; ++i) {
        CComboBox& list = *m_lists[size_t(i)];
        // The texts are added on the first fill only; a reset comes through here again and just
        // moves the selection.
        if (list.GetCount() == 0)
            for (int choice = 0; choice < kShowChoices; ++choice)
                list.AddString(PrintText(printtext::IDS_SHOW_NONE + unsigned(choice)));
        list.SetCurSel(*m_choices[size_t(i)]);
    }
}

void COpzioniCamPage6::StoreExtras()
{
    // A list without a selection gives a negative index and leaves its option untouched.
    for (int i = 0; i < kLists; ++i)
        if (const int chosen = m_lists[size_t(i)]->GetCurSel(); chosen >= 0)
            *m_choices[size_t(i)] = chosen;
}

void COpzioniCamPage6::ResetToFirstValues()
{
    // A freshly constructed options object supplies the first values, so they are not repeated
    // here.
    const CDrawingOptions first;
    CDrawingOptions& o = g_DrawingOptions;
    o.m_Cam_ShowWorkingToolpath_Type = first.m_Cam_ShowWorkingToolpath_Type;
    o.m_Cam_ShowRapidMoves_Type = first.m_Cam_ShowRapidMoves_Type;
    o.m_Cam_ShowPlunge_Type = first.m_Cam_ShowPlunge_Type;
    o.m_Cam_ShowPoints_Type = first.m_Cam_ShowPoints_Type;
    o.m_Cam_ApplyThickness_Type = first.m_Cam_ApplyThickness_Type;
    o.m_CAM_DOTTED_RAPID_MOVES = first.m_CAM_DOTTED_RAPID_MOVES;
    o.m_CAM_SHOW_ELEMENTS_NUMBER = first.m_CAM_SHOW_ELEMENTS_NUMBER;
    o.m_Cam_RGBWorkingToolpath = first.m_Cam_RGBWorkingToolpath;
    o.m_Cam_RGBWorkingToolpathSel = first.m_Cam_RGBWorkingToolpathSel;
    o.m_Cam_RGBRapidMoves = first.m_Cam_RGBRapidMoves;
    o.m_Cam_RGBRapidMovesSel = first.m_Cam_RGBRapidMovesSel;
    o.m_Cam_RGBPlunges = first.m_Cam_RGBPlunges;
    o.m_Cam_RGBPlungesSel = first.m_Cam_RGBPlungesSel;
    // The lists and check boxes must show the reset values, or the next StoreControls would put
    // the old ones back.
    FillControls();
}
