/*
 * Turns the selected entities into files: a list of their ids, or a new symbol. WriteSelectionFile
 * builds the whole list in memory before it touches the disk, and CreateSymbolFromSelection works
 * on copies, so the drawing's entities stay as they are. The new symbol enters the library through
 * the reload that follows the writing of its file.
 */
#include "drawing/document/CadDrawing.h"

#include "drawing/entities/DrawingGlobals.h"
#include "drawing/entities/Symbol.h"
#include "drawing/entities/SymbolLibrary.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/formats/DrawingFileSections.h"
#include "drawing/formats/FileTexts.h"

#include "core/FileUtils.h"
#include "core/Globals.h"
#include "platform/Archive.h"
#include "platform/FileException.h"
#include "platform/MemFile.h"
#include "platform/Reporter.h"
#include "platform/UserFolders.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int kMaxSymbolNameLength = 64;

// The entities a selection file lists.
template <typename Visit>
void ForEachListedEntity(const CTLXCurves& curves, Visit visit)
{
    // Both passes of WriteSelectionFile go through this one filter, so the count written first
    // matches the ids that follow. Entities of kind 0 or below are left out too.
    for (int i = 0; i < curves.GetCount(); ++i) {
        const CTLXCurve& entity = *curves.GetItem(i);
        if (entity.IsSelected() && entity.GetKind() > 0 && entity.GetKind() != CTLXCurve::kPrintArea)
            visit(entity);
    }
}

// A name that stays one file inside its folder.
bool IsPlainFileName(const CString& name)
{
    return !name.IsEmpty() && name.Find('/') < 0 && name != "." && name != "..";
}

// Letters and digits only: the name becomes a file name.
bool IsValidSymbolName(const CString& name)
{
    const std::string& text = name.str();
    // The lambda takes an unsigned char because isalnum is undefined for negative values, which a
    // plain char can hold for bytes above 127. "Rib 2" fails on its blank.
    return !text.empty() && text.size() <= kMaxSymbolNameLength &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

} // namespace

CString CCadDrawing::GetSelectionFilePath(const CString& name, bool makeValid) const
{
    if (g_TempFolder.IsEmpty())
        return CString();
    const CString folder = CString::Formatted("%sDoc#%li/", g_TempFolder.c_str(), m_documentNumber);
    CString fileName = name;
    if (makeValid)
        MakeValidFileName(fileName);
    // Tested after the cleaning, so makeValid can rescue a name, and before EnsureFolder, so a
    // refused name creates no folder.
    if (!IsPlainFileName(fileName) || !EnsureFolder(folder.str()))
        return CString();
    return folder + fileName + ".sel";
}

int CCadDrawing::WriteSelectionFile(const CString& name) const
{
    const CString path = GetSelectionFilePath(name, false);
    CMemFile bytes;
    CArchive ar(bytes, CArchive::store);
    const CTLXCurves& curves = *GetCurves();
    int32_t count = 0;
    ForEachListedEntity(curves, [&count](const CTLXCurve&) { ++count; });
    // With entities 4, 9 and 12 selected the file holds 3, 4, 9, 12: sixteen bytes.
    ar << count;
    ForEachListedEntity(curves, [&ar](const CTLXCurve& entity) { ar << entity.GetId(); });
    // Brings what the archive still buffers into the memory file before its data is read.
    ar.Flush();
    try {
        // Thrown so that a missing path meets the same report as a failed write; the message then
        // shows the bare name.
        if (path.IsEmpty())
            throw CFileException(CFileException::badPath, 0, name.c_str());
        WriteFileReplacing(path, bytes.Data());
        return 1;
    } catch (const CFileException& e) {
        ReportFileError(path.IsEmpty() ? name.c_str() : path.c_str(), e);
        return 0;
    }
}

bool CCadDrawing::CreateSymbolFromSelection(double baseX, double baseY, const CString& name) const
{
    CString trimmed = name;
    trimmed.Trim();
    if (!IsValidSymbolName(trimmed)) {
        AfxMessageBox(FileText(IDS_SYMBOL_NAME_INVALID), MessageKind::Warning);
        return false;
    }
    const GkToleranceScope scope = OpenToleranceScope();
    CSymbol symbol;
    symbol.m_name = trimmed;
    const CTLXCurves& curves = *GetCurves();
    for (int i = 0; i < curves.GetCount(); ++i) {
        const CTLXCurve& entity = *curves.GetItem(i);
        if (!entity.IsSelected() || !IsSymbolKind(entity.GetKind()))
            continue;
        // A copy is prepared, so the drawing keeps its line types and fills.
        CTLXCurve moved(-1, curves.GetTolerance());
        moved.CopyFrom(entity);
        // With the base point at (10, 5), a point at (12, 9) lands on (2, 4).
        moved.MoveBy(-baseX, -baseY);
        NormalizeCurveForSymbol(symbol, moved);
    }
    // Unlike a bad name, an empty symbol or an unset symbols folder ends here without a message.
    if (symbol.GetCurves().GetCount() == 0 || g_SymbolsFolder.IsEmpty())
        return false;
    if (!symbol.WriteFile(g_SymbolsFolder + trimmed + GetSymbolFileExtension()))
        return false;
    g_SymbolLibrary.LoadFolder(g_SymbolsFolder);
    return true;
}
