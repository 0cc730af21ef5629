/*
 * Turns a bit mask into check boxes and back through one table, whose entry i goes with
 * m_ticked[i]. The buttons and the boxes change only m_ticked; m_result is rewritten in OnOK, so a
 * cancelled dialog still returns the filter it was given.
 */
#include "resources/ObjectFilterDlg.h"

#include "resources/ObjectFilterDlgIds.h"

#include "platform/widgets/DataExchange.h"

namespace {

using namespace ObjectFilterDlgIds;

struct KindBox {
    UINT id;
    uint32_t bits;
};

constexpr KindBox kBoxes[CObjectFilterDlg::kBoxCount] = {
    {kLine, 0x1},        {kConstructionLine, 0x2}, {kRay, 0x4},           {kArc, 0x8},
    {kCircle, 0x10},     {kPolyline, 0x20},        {kSpline, 0x40},       {kEllipse, 0x80},
    {kEllipticalArc, 0x100}, {kPoint, 0x200},      {kSmartShape, 0x400},  {kRegion, 0x800},
    {kText, 0x7000},     {kRasterImage, 0x8000},   {kDimension, 0x7F0000}, {kInsertBlock, 0x800000},
    {kAttribute, 0x1000000}, {kExternalReference, 0x2000000},
};

}  // namespace

CObjectFilterDlg::CObjectFilterDlg(uint32_t filter, CWnd* parent)
    : CContextDialog(kTemplate, parent), m_result(filter)
{
    // One bit of a group is enough: 0x1000 alone ticks the text box, and OK then writes the whole
    // 0x7000.
    for (size_t i = 0; i < kBoxCount; ++i)
        m_ticked[i] = (filter & kBoxes[i].bits) != 0;
    BindCommand(kEnableAll, "CObjectFilterDlg::OnEnableAll", [this] { SetAll(1); });
    BindCommand(kDisableAll, "CObjectFilterDlg::OnDisableAll", [this] { SetAll(0); });
}

void CObjectFilterDlg::DoDataExchange(CDataExchange* pDX)
{
    for (size_t i = 0; i < kBoxCount; ++i)
        DDX_Check(pDX, kBoxes[i].id, m_ticked[i]);
}

void CObjectFilterDlg::SetAll(int ticked)
{
    m_ticked.fill(ticked);
    // False copies the array to the boxes; true would read the old ticks back over it.
    UpdateData(false);
}

void CObjectFilterDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    // The print area bit has no box, so it is set here.
    m_result = kPrintAreaBit;
    for (size_t i = 0; i < kBoxCount; ++i) {
        if (m_ticked[i])
            m_result |= kBoxes[i].bits;
    }
    EndDialog(IDOK);
}
