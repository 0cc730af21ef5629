#pragma once

#include "platform/CString.h"

#include <cstdint>
#include <string_view>
#include <vector>

class CComboBox;

// The paper formats of "PSize.ini" in the shared data folder: one paper a
// line, name, width, height (millimetres) and a flag set for the commonly
// used ones. Drop-downs list each paper upright (item data i + 1) and
// rotated (item data -(i + 1)).
class CPaperList
{
public:
    struct Paper
    {
        CString name;
        double width = 0.0;
        double height = 0.0;
        uint8_t common = 0;
    };

    // Loads "PSize.ini".
    CPaperList();
    // Reads the lines of a paper list.
    explicit CPaperList(std::string_view text) { ReadText(text); }

    // Empties the list, then reads the file; false, after the file-error
    // message, when it cannot be read.
    bool Load();
    bool LoadFrom(const char* path);
    // Lines that do not hold four fields, or sizes no paper has, are skipped.
    void ReadText(std::string_view text);

    const std::vector<Paper>& Papers() const { return m_papers; }

    // The first paper of that name (case ignored); else 210 x 297 and false.
    bool FindSize(const char* name, double& width, double& height, uint8_t* common = nullptr) const;

    // Fills a drop-down of print-area sizes: selects the paper of that name
    // whose size less the layout's margins is the area, else the entry of
    // the item data selected before.
    void FillAreaCombo(CComboBox& combo, bool commonOnly, const char* currentName, double areaWidth,
                       double areaHeight) const;
    // Fills a drop-down of the papers larger than the minimum, in inches in
    // an inch drawing; the item data selected before stays selected.
    void FillCombo(CComboBox& combo, bool commonOnly, double minWidth, double minHeight, bool inches) const;
    // The selected paper, turned when the rotated entry is chosen; false
    // when nothing is selected.
    bool GetSelection(const CComboBox& combo, CString& name, double& width, double& height, bool& rotated) const;

    // The margins a print area keeps inside its paper, millimetres.
    static constexpr double kMarginAcross = 15.0;
    static constexpr double kMarginAlong = 40.0;
    // Larger than any paper: a size beyond it is a damaged line.
    static constexpr double kLargestPaperMm = 100000.0;

private:
    std::vector<Paper> m_papers;
};
