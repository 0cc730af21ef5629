/*
 * Reads the paper formats from a text file into a vector and offers them in drop-downs. Each
 * entry's item data carries the paper's place in that vector, with the sign telling upright from
 * rotated. GetSelection decodes it again, so a drop-down has to be refilled after the list is
 * reloaded. Both fill methods note the selected data before they empty the box, to find the same
 * entry afterwards.
 */
#include "resources/PaperList.h"

#include "resources/PrintTexts.h"

#include "core/FileUtils.h"
#include "core/Globals.h"
#include "core/RecordParser.h"
#include "platform/FileException.h"
#include "platform/widgets/ComboBox.h"

#include <cmath>
#include <filesystem>
#include <cstdlib>

namespace {

constexpr double kAreaMatch = 1e-7;
constexpr double kMmPerInch = 0.03937007874015748;
// "PSize.ini" is a short list; a larger file is not one.
constexpr uint64_t kMaxPaperFileBytes = 1u << 20;

// Zero, negative, infinite and NaN sizes fail, as does anything above 100000 mm.
bool IsPaperSize(double size)
{
    return std::isfinite(size) && size > 0.0 && size <= CPaperList::kLargestPaperMm;
}

bool Near(double a, double b)
{
    return std::fabs(a - b) <= kAreaMatch;
}

// 0 can stand for "nothing selected" because the entries' data start at 1 and -1.
intptr_t SelectedData(const CComboBox& combo)
{
    const int selection = combo.GetCurSel();
    return selection < 0 ? 0 : combo.GetItemData(selection);
}

// When no entry carries the data, for instance because a filter dropped that paper, the selection
// is left as it is.
void SelectData(CComboBox& combo, intptr_t data)
{
    for (int i = 0; i < combo.GetCount(); ++i)
        if (combo.GetItemData(i) == data) {
            combo.SetCurSel(i);
            return;
        }
}

int AddEntry(CComboBox& combo, const CString& text, intptr_t data)
{
    const int index = combo.AddString(text);
    combo.SetItemData(index, data);
    return index;
}

}  // namespace

CPaperList::CPaperList()
{
    Load();
}

// The start-up copies the installed list into the settings folder: that copy
// serves while the shared folder has none.
bool CPaperList::Load()
{
    const CString shared(g_SharedFolder + "PSize.ini");
    const CString settings(g_SettingsFolder + "PSize.ini");
    // The error_code overload keeps a failed lookup from throwing; it then counts as "not there".
    // If neither file exists, the shared path is tried.
    std::error_code error;
    if (!std::filesystem::exists(shared.str(), error) && std::filesystem::exists(settings.str(), error))
        return LoadFrom(settings);
    return LoadFrom(shared);
}

bool CPaperList::LoadFrom(const char* path)
{
    // Emptied before the read, so a failure leaves an empty list and not the previous papers.
    m_papers.clear();
    std::string bytes;
    bool tooLarge = false;
    if (!ReadWholeFile(path, kMaxPaperFileBytes, bytes, tooLarge)) {
        if (tooLarge)
            ReportFileError(path, CFileException(CFileException::invalidFile, 0, path));
        return false;
    }
    ReadText(bytes);
    return true;
}

// A line such as "A4,210,297,1" becomes one paper of 210 x 297 with the common flag set. A bad
// line is dropped without stopping the rest.
void CPaperList::ReadText(std::string_view text)
{
    m_papers.clear();
    CRecordParser parser;
    parser.SetQuiet(true);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line counts even without a line break after it.
        if (end == std::string_view::npos)
            end = text.size();
        CString line(text.substr(start, end - start));
        start = end + 1;
        line.Trim(" \t\r");
        if (line.IsEmpty() || line.Find('\0') >= 0)
            continue;
        // Gives the last field the same closing comma as the others.
        line += ",";
        Paper paper;
        int flag = 0;
        // The calls take the fields from the line one after another, so their order must stay that
        // of the file; the first failure ends the line.
        if (parser.ReadField(line, paper.name) && parser.ReadNumberField(line, paper.width) &&
            parser.ReadNumberField(line, paper.height) && parser.ReadKeyField(line, flag) &&
            IsPaperSize(paper.width) && IsPaperSize(paper.height)) {
            paper.common = flag != 0 ? 1 : 0;
            m_papers.push_back(paper);
        }
    }
}

bool CPaperList::FindSize(const char* name, double& width, double& height, uint8_t* common) const
{
    // With duplicate names the earliest line wins. On a miss the caller's common flag is left
    // untouched.
    for (const Paper& paper : m_papers)
        if (paper.name.CompareNoCase(name) == 0) {
            width = paper.width;
            height = paper.height;
            if (common)
                *common = paper.common;
            return true;
        }
    width = 210.0;
    height = 297.0;
    return false;
}

void CPaperList::FillAreaCombo(CComboBox& combo, bool commonOnly, const char* currentName, double areaWidth,
                               double areaHeight) const
{
    // Must be read before ResetContent, which discards the selection.
    const intptr_t previous = SelectedData(combo);
    combo.ResetContent();
    int chosen = -1;
    for (size_t i = 0; i < m_papers.size(); ++i) {
        const Paper& p = m_papers[i];
        if (commonOnly && !p.common)
            continue;
        const bool named = currentName && p.name.CompareNoCase(currentName) == 0;
        // The 1 added lets the first paper have a sign too: its entries carry 1 and -1. The index
        // counts the whole list, so papers skipped by the filter do not shift it.
        const intptr_t data = intptr_t(i) + 1;
        const int upright =
            AddEntry(combo, CString::Formatted("%s : %.0f x %.0f", p.name.c_str(), p.width, p.height), data);
        // A 210 x 297 paper matches an area of 195 x 257 here, and one of 257 x 195 in the rotated
        // test below. If several entries match, the last one is chosen.
        if (named && Near(areaWidth, p.width - kMarginAcross) && Near(areaHeight, p.height - kMarginAlong))
            chosen = upright;
        const int rotated = AddEntry(
            combo, CString::Formatted(PrintText(printtext::IDS_PAPER_ROTATED), p.name.c_str(), p.height, p.width),
            -data);
        if (named && Near(areaWidth, p.height - kMarginAlong) && Near(areaHeight, p.width - kMarginAcross))
            chosen = rotated;
    }
    if (chosen >= 0)
        combo.SetCurSel(chosen);
    else
        SelectData(combo, previous);
}

void CPaperList::FillCombo(CComboBox& combo, bool commonOnly, double minWidth, double minHeight, bool inches) const
{
    const intptr_t previous = SelectedData(combo);
    combo.ResetContent();
    const double factor = inches ? kMmPerInch : 1.0;
    const char* upright = inches ? "%s : %.2f x %.2f in" : "%s : %.0f x %.0f mm";
    const CString rotated = PrintText(inches ? printtext::IDS_PAPER_ROTATED_INCHES : printtext::IDS_PAPER_ROTATED);
    for (size_t i = 0; i < m_papers.size(); ++i) {
        const Paper& p = m_papers[i];
        if (commonOnly && !p.common)
            continue;
        const intptr_t data = intptr_t(i) + 1;
        // The minimum is compared in millimetres and strictly; the factor changes only the text,
        // 210 mm reading 8.27 in. For a minimum of 250 x 200, a 210 x 297 paper is listed rotated
        // only.
        if (p.width > minWidth && p.height > minHeight)
            AddEntry(combo, CString::Formatted(upright, p.name.c_str(), p.width * factor, p.height * factor), data);
        if (p.height > minWidth && p.width > minHeight)
            AddEntry(combo, CString::Formatted(rotated, p.name.c_str(), p.height * factor, p.width * factor), -data);
    }
    SelectData(combo, previous);
}

bool CPaperList::GetSelection(const CComboBox& combo, CString& name, double& width, double& height,
                              bool& rotated) const
{
    const intptr_t data = SelectedData(combo);
    // Data of -3 gives index 2, rotated. Data of 0 gives -1 and is refused, as is an index past
    // the end of the list; the outputs are then left unset.
    const intptr_t index = std::abs(data) - 1;
    if (combo.GetCurSel() < 0 || index < 0 || index >= intptr_t(m_papers.size()))
        return false;
    const Paper& p = m_papers[size_t(index)];
    name = p.name;
    rotated = data < 0;
    width = rotated ? p.height : p.width;
    height = rotated ? p.width : p.height;
    return true;
}
