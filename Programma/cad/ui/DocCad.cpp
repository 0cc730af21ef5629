/*
 * Keeps one drawing behind the document and takes it through new, open and save. Opening puts a
 * completely read drawing in place of the present one; DoSave settles the file name and leaves the
 * writing to OnSaveDocument. Both opening and writing leave their outcome in m_lastResult, where 0
 * means failure. SaveModified takes the modified flag from the drawing's own count of changes.
 */
#include "cad/ui/DocCad.h"

#include "cad/ui/BackgroundDrawingRead.h"
#include "core/DialUnitaMisura.h"
#include "core/Globals.h"
#include "core/ProgramOptions.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/entities/TLXCurves.h"
#include "platform/Reporter.h"
#include "platform/StringTable.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/WaitCursor.h"
#include "platform/widgets/Wnd.h"

#include <filesystem>
#include <iterator>
#include <mutex>

namespace {

constexpr unsigned IDS_UNTITLED = 61443;
constexpr unsigned IDS_INVALID_FILE_FORMAT = 62634;
constexpr unsigned IDS_CAD_FILE_FILTER = 63902;

CString DocText(unsigned id)
{
    static constexpr StringRow rows[] = {
        {IDS_UNTITLED, "Untitled"},
        {IDS_INVALID_FILE_FORMAT, "Invalid file format"},
        {IDS_CAD_FILE_FILTER, "Graviel Cad file KV1 (*.kv1)|*.kv1||"},
    };
    static std::once_flag once;
    // The rows are registered by the first call alone, even when several threads ask at once.
    std::call_once(once, [] { RegisterDefaultStrings(rows, std::size(rows)); });
    return LoadResString(id);
}

CString Extension(const CString& path)
{
    CString extension(std::filesystem::path(path.str()).extension().string());
    // Callers compare with lower-case literals, so "PLAN.DXF" must give ".dxf"; a name without an
    // extension gives an empty string.
    extension.MakeLower();
    return extension;
}

CString WithExtension(const CString& path, const char* extension)
{
    return CString(std::filesystem::path(path.str()).replace_extension(extension).string());
}

} // namespace

CDocCad::CDocCad() : m_drawing(std::make_unique<CCadDrawing>()) {}

CDocCad::~CDocCad() = default;

bool CDocCad::OnNewDocument()
{
    if (!CMyDocument::OnNewDocument())
        return false;
    std::string title = DocText(IDS_UNTITLED).str();
    // ProposedSaveName cuts a title at its first blank: "New sheet" would be proposed as
    // "New.kv1", while "New_sheet" stays whole.
    for (char& c : title)
        if (c == ' ')
            c = '_';
    SetTitle(title.c_str());
    m_drawing->SetCurves("", std::make_unique<CTLXCurves>());
    CTLXCurves& curves = *m_drawing->GetCurves();
    CBoundingBox sheet;
    // Without the program's unit object a default-made one decides.
    if (g_UnitsOfMeasure ? g_UnitsOfMeasure->IsInches() : CDialUnitaMisura().IsInches()) {
        curves.SetUnits("inch", "in", 25.4);
        // The same sheet as the metric one: 297 / 25.4 = 11.6929 and 210 / 25.4 = 8.2677.
        sheet.SetFromCorners(0, 0, 11.692913385826772, 8.267716535433072);
    } else {
        curves.SetUnits("millimeters", "mm", 1.0);
        sheet.SetFromCorners(0, 0, 297, 210);
    }
    curves.SetUnitScale(1.0);
    curves.SetExtents(sheet);
    return true;
}

bool CDocCad::OnOpenDocument(const char* path)
{
    return OpenByExtension(path ? path : "", 1) != 0;
}

int CDocCad::OpenByExtension(const CString& path, int flag)
{
    const CString extension = Extension(path);
    if (extension == ".kv1" || extension == ".dxf") {
        // A large file reads behind a progress window; the drawing is
        // replaced only by a completed read.
        BackgroundReadResult read = ReadDrawingInBackground([&path, &extension, flag](CCadDrawing& drawing) {
            if (extension == ".kv1")
                return drawing.LoadFromFile(path, flag != 0);
            CString imported = path;
            return drawing.ImportDxfFile(imported, 1);
        });
        m_lastResult = read.result;
        // A read that hands back no drawing leaves the present one in place, though m_lastResult
        // already tells the new outcome.
        if (read.drawing)
            m_drawing = std::move(read.drawing);
    } else {
        AfxMessageBox(DocText(IDS_INVALID_FILE_FORMAT), MessageKind::Error);
        m_lastResult = 0;
    }
    // The document takes the path only after a successful read, so a failed open keeps the former
    // name.
    if (m_lastResult)
        SetPathName(path);
    SetModifiedFlag(false);
    return m_lastResult;
}

bool CDocCad::OnSaveDocument(const char* path)
{
    m_lastResult = m_drawing->SaveToFile(path, g_DrawingOptions.m_ZIPPA_CAD_FILE != 0);
    // Only a written file makes the document unmodified.
    if (m_lastResult)
        SetModifiedFlag(false);
    return m_lastResult != 0;
}

CString CDocCad::ProposedSaveName() const
{
    if (!GetPathName().IsEmpty())
        return WithExtension(GetPathName(), ".kv1");
    std::string title = GetTitle().str();
    // A title "Part 7/B" is cut at the blank and proposes "Part.kv1".
    const std::size_t cut = title.find_first_of(" #%;/\\");
    if (cut != std::string::npos)
        title.erase(cut);
    return CString(title + ".kv1");
}

bool CDocCad::DoSave(const char* path, bool replace)
{
    CString target = path ? path : "";
    // Emptying the target sends every other extension the same way as a null path: to the file
    // dialog below.
    if (Extension(target) != ".kv1")
        target.Empty();
    if (target.IsEmpty()) {
        CFileDialog dialog(false, ".kv1", ProposedSaveName(), DocText(IDS_CAD_FILE_FILTER));
        if (dialog.DoModal() != IDOK)
            return false;
        target = dialog.GetPathName();
        if (Extension(target) == ".dxf")
            target = WithExtension(target, ".kv1");
    }
    // A failed write keeps whatever file was there: nothing is deleted.
    CWaitCursor wait;
    if (!OnSaveDocument(target))
        return false;
    // With replace false the file is written but the document keeps its former path.
    if (replace)
        SetPathName(target);
    return true;
}

bool CDocCad::SaveModified()
{
    // The flag must be set before the base class runs, since the drawing counts its edits without
    // telling the document.
    SetModifiedFlag(m_drawing->GetModificationsSinceSave() > 0);
    return CMyDocument::SaveModified();
}
