/*
 * Prints the current printing layout, to a printer job or a raster file, and previews it in place
 * of the drawing's view. PrintLayout and PreviewLayout both start from FindPrintLayout, which
 * settles and rebuilds the layout, and draw their pages through the painter of PrintPainter. An
 * open preview is held in m_preview; its requests come back to AnswerPreview, which closes it
 * before printing again or turning the paper.
 */
#include "cad/ui/ViewCadWindow.h"

#include "cad/ViewCad.h"
#include "cad/ui/CadWindowCommands.h"
#include "cad/ui/DocCad.h"
#include "cad/ui/ViewCadEditPanel.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "platform/Reporter.h"
#include "platform/StringTable.h"
#include "platform/UserFolders.h"
#include "platform/widgets/AppPrinter.h"
#include "platform/widgets/MDIChildWnd.h"
#include "platform/widgets/PrintDialog.h"
#include "platform/widgets/WaitCursor.h"
#include "resources/MultiPagePreviewView.h"
#include "resources/PrintJob.h"
#include "resources/PrintTexts.h"
#include "resources/RasterOptions.h"
#include "resources/RasterPrint.h"

#include <iterator>
#include <mutex>

namespace {

constexpr unsigned IDS_COMMAND_FAILED = 61705;
constexpr unsigned IDS_CANNOT_WRITE = 62928;

CString PrintWindowText(unsigned id)
{
    static constexpr StringRow rows[] = {
        {IDS_COMMAND_FAILED, "Command failed."},
        {IDS_CANNOT_WRITE, "Cannot write file  "},
    };
    static std::once_flag once;
    // The defaults are registered before the first lookup, and once only, even when several
    // threads ask together.
    std::call_once(once, [] { RegisterDefaultStrings(rows, std::size(rows)); });
    return LoadResString(id);
}

// Where a print without a printer goes: beside the drawing, or in the
// user's documents for a drawing never saved.
CString PdfPathFor(const CDocCad& document)
{
    CString path = document.GetPathName();
    const int dot = path.ReverseFind('.');
    const int slash = path.ReverseFind('/');
    if (path.IsEmpty())
        return CString(DocumentsFolder() + "/" + document.GetTitle().str() + ".pdf");
    // A dot is an extension only after the last slash: "/a.b/plan" has its dot at 2 and its slash
    // at 4 and becomes "/a.b/plan.pdf", while "/a/plan.dwg" becomes "/a/plan.pdf".
    if (dot > slash)
        path = path.Left(dot);
    return path + ".pdf";
}

}  // namespace

void CViewCadWindow::BindPrinting()
{
    BindCommand(ID_CAD_PRINT, "CViewCad::OnFilePrint", [this] { PrintLayout(); });
    BindUpdate(ID_CAD_PRINT, [this](CCmdUI& ui) { ui.Enable(m_printLayoutId > 0); });
    BindCommand(ID_CAD_PRINT_PREVIEW, "CViewCad::OnFilePrintPreview", [this] { PreviewLayout(); });
    // PreviewLayout turns a raster layout away, so the command is greyed for one.
    BindUpdate(ID_CAD_PRINT_PREVIEW, [this](CCmdUI& ui) {
        const CTLXCurve* area = GetPrintAreaEntity();
        ui.Enable(area && area->GetPrintArea()->m_printOnRasterFile == 0);
    });
    BindCommand(ID_CAD_PRINT_SETUP, "CViewCad::OnFilePrintSetup", [this] {
        CAppPrinter::Get().DoPrinterSetup(this);
        Redraw();
    });
}

// The window remembers the layout by id and looks it up on each call, so a layout erased meanwhile
// gives null. A non-null result has print area data, which callers use unchecked.
CTLXCurve* CViewCadWindow::GetPrintAreaEntity() const
{
    const CTLXCurves* curves = GetDrawing().GetCurves();
    if (!curves || m_printLayoutId <= 0)
        return nullptr;
    CTLXCurve* area = curves->FindById(m_printLayoutId);
    return area && !area->IsErased() && area->GetPrintArea() ? area : nullptr;
}

// A layout still valid is kept; otherwise the drawing's current print area is taken and its id
// remembered, which also enables the print commands. The result is null when there is no entity
// list or no usable area.
CTLXCurve* CViewCadWindow::EnsurePrintLayout()
{
    CTLXCurves* curves = GetDrawing().GetCurves();
    if (!curves)
        return nullptr;
    if (CTLXCurve* held = GetPrintAreaEntity())
        return held;
    auto lock = curves->LockEntities();
    bool created = false;
    CTLXCurve* area = curves->FindById(curves->GetCurrentPrintArea(created));
    if (!area || !area->GetPrintArea())
        return nullptr;
    curves->SetCurrentPrintArea(area->GetId());
    m_printLayoutId = area->GetId();
    return area;
}

CPrintAreaData* CViewCadWindow::FindPrintLayout()
{
    CTLXCurves* curves = GetDrawing().GetCurves();
    if (!curves)
        return nullptr;
    // The lambda names its return type because nullptr and the pointer would otherwise deduce two
    // different types.
    return GetDrawing().RunCommand([&]() -> CPrintAreaData* {
        auto lock = curves->LockEntities();
        CTLXCurve* area = EnsurePrintLayout();
        if (!area)
            return nullptr;
        // The area is rebuilt before it is handed out, so that the print job is set up from
        // up-to-date data.
        area->RebuildPrintArea(curves, nullptr);
        return area->GetPrintArea();
    });
}

// Only an installed printer of the stored name takes the job: the stored
// settings themselves never reach a driver.
bool CViewCadWindow::SelectLayoutPrinter(const CPrintAreaData& layout)
{
    // A raster layout needs no printer. Both callers have dealt with it before this call, and take
    // false as the order to stop.
    if (layout.m_printOnRasterFile)
        return false;
    const CString name = GetPrinterName(layout.m_deviceMode);
    if (CAppPrinter::Get().SelectPrinter(name.c_str()))
        return true;
    AfxMessageBox(CString::Formatted(PrintText(printtext::IDS_PRINTER_NOT_AVAILABLE).c_str(), name.c_str()));
    RunMenuWord("LAYOUT");
    return false;
}

// The painter holds this window's address, so whatever keeps it, such as an open preview, must not
// be used after the window is gone. Printer, preview and raster output share it and so draw the
// same contents.
CPrintJob::Painter CViewCadWindow::PrintPainter()
{
    return [this](CDrawContext& context) { DrawContents(context); };
}

void CViewCadWindow::PrintLayout()
{
    CPrintAreaData* layout = FindPrintLayout();
    if (!layout)
        return;
    // Raster output leaves before a printer is looked for, so it works where the stored one is not
    // installed.
    if (layout->m_printOnRasterFile) {
        OutputRaster(*layout);
        return;
    }
    if (!SelectLayoutPrinter(*layout))
        return;
    const CPrinterPage page = GetPrinterPage(layout->m_deviceMode);
    const CPrintJob job(*layout, page.widthMm, page.heightMm);
    // The fault is checked before the dialog, which is given the job's page count.
    if (job.GetFault() != CPrintArea::Fault::None) {
        AfxMessageBox(PrintWindowText(IDS_COMMAND_FAILED));
        RunMenuWord("LAYOUT");
        return;
    }
    CPrintDialog dialog(CAppPrinter::Get().GetName().c_str(), PdfPathFor(GetDocCad()).c_str(), page,
                        job.CountPages(), this);
    if (!dialog.DoModal())
        return;
    const std::unique_ptr<CPrinterJob> device = dialog.StartJob(GetDocCad().GetTitle().c_str());
    if (!device) {
        AfxMessageBox(PrintWindowText(IDS_COMMAND_FAILED));
        return;
    }
    CWaitCursor wait;
    const CPrintJob::Painter paint = PrintPainter();
    for (int number = dialog.GetFromPage(); number <= dialog.GetToPage(); ++number) {
        // NewPage is called between pages, not before the first: pages 2 to 4 call it twice,
        // before 3 and before 4. When it fails the loop stops, but Finish below still closes the
        // job.
        if (number > dialog.GetFromPage() && !device->NewPage())
            break;
        GetDrawing().RunCommand([&] {
            job.DrawPage(device->DC(), number, device->DotsPerInchX(), device->DotsPerInchY(), paint,
                         &GetDrawing().GetPalette());
        });
    }
    if (!device->Finish())
        AfxMessageBox(PrintWindowText(IDS_COMMAND_FAILED));
    Redraw();
}

void CViewCadWindow::PreviewLayout()
{
    CMDIChildWnd* frame = GetParentFrame();
    CPrintAreaData* layout = FindPrintLayout();
    if (!frame || !layout || layout->m_printOnRasterFile || !SelectLayoutPrinter(*layout))
        return;
    const CPrinterPage page = GetPrinterPage(layout->m_deviceMode);
    // The new preview is complete before EndPreview closes the current one, so a fault or a failed
    // window leaves the current one open.
    auto preview = std::make_unique<PrintPreview>(
        *layout, page.widthMm, page.heightMm,
        [this, paint = PrintPainter()](CDC& dc, const CPrintJob& job, int number, double dpi, const CRect& part) {
            GetDrawing().RunCommand(
                [&] { job.DrawPage(dc, number, dpi, dpi, paint, &GetDrawing().GetPalette(), &part); });
        },
        [this](CMultiPagePreviewView::Request request) { AnswerPreview(request); });
    if (preview->job.GetFault() != CPrintArea::Fault::None || !preview->view.CreateIn(*frame)) {
        AfxMessageBox(PrintWindowText(IDS_COMMAND_FAILED));
        return;
    }
    EndPreview();
    m_preview = std::move(preview);
    frame->ShowInPlaceOfView(m_preview->view);
    m_preview->view.SetFocus();
}

CMultiPagePreviewView* CViewCadWindow::GetPrintPreview() const
{
    return m_preview ? &m_preview->view : nullptr;
}

void CViewCadWindow::EndPreview()
{
    if (!m_preview)
        return;
    // The drawing's view is brought back only if the frame still shows this preview in its place.
    if (CMDIChildWnd* frame = GetParentFrame(); frame && frame->GetViewReplacement() == &m_preview->view)
        frame->RestoreView();
    // The preview is set aside, not destroyed: AnswerPreview gets here from inside a callback the
    // preview was given, and that callback must outlive its own call.
    m_closedPreview = std::move(m_preview);
    if (GetEditPanel())
        GetEditPanel()->SetFocus();
    Redraw();
}

void CViewCadWindow::AnswerPreview(CMultiPagePreviewView::Request request)
{
    using Request = CMultiPagePreviewView::Request;
    EndPreview();
    if (request == Request::Print)
        PrintLayout();
    if (request == Request::TurnPaper) {
        // The paper is turned first, because PreviewLayout reads the page size from the layout's
        // settings.
        TurnLayoutPaper();
        PreviewLayout();
    }
}

void CViewCadWindow::OutputRaster(CPrintAreaData& layout)
{
    CString path = layout.m_rasterFileName;
    int type = CRasterOptions::FindType(layout.m_rasterFileType.c_str());
    if (!CRasterOptions::AskFileName(this, false, path, type))
        return;
    // The chosen name and type are stored before anything is written, so they stay even if writing
    // fails; a cancelled dialog has left the layout as it was.
    layout.m_rasterFileName = path;
    layout.m_rasterFileType = CRasterOptions::GetExtension(type);
    // The page here is the layout's own width and height, not a printer's paper.
    const CPrintJob job(layout, layout.m_width, layout.m_height);
    CString error;
    bool written = false;
    {
        // The inner scope ends the wait cursor before a message box can appear.
        CWaitCursor wait;
        written = GetDrawing().RunCommand(
            [&] { return PrintToRasterFile(path.c_str(), job, PrintPainter(), &GetDrawing().GetPalette(), error); });
    }
    if (!written)
        AfxMessageBox(error.IsEmpty() ? CString(PrintWindowText(IDS_CANNOT_WRITE) + "\n" + path) : error);
}
