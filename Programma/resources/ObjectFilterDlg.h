#pragma once

#include "ui/ContextDialog.h"

#include <array>
#include <cstdint>

// "Selectable objects filtering :": the kind filter of a view as eighteen
// boxes, one per entity kind or kind group. A box is ticked when any bit of
// its group is set; OK rebuilds the filter from the boxes alone, print areas
// always selectable.
class CObjectFilterDlg : public CContextDialog {
public:
    explicit CObjectFilterDlg(uint32_t filter, CWnd* parent = nullptr);

    uint32_t GetFilter() const { return m_result; }

    static constexpr uint32_t kPrintAreaBit = 0x4000000;
    static constexpr size_t kBoxCount = 18;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void SetAll(int ticked);

    uint32_t m_result;
    std::array<int, kBoxCount> m_ticked{};
};
