/*
 * Runs a print job on a QPrinter through a DC opened on it. The three factories differ only in how
 * they set up the printer; each then calls Start, which fixes the paper and opens the DC, and
 * returns null if that fails. The caller draws on DC(), calls NewPage between sheets and Finish at
 * the end, or lets the destructor finish. The DC exists only from a successful open until Finish,
 * and the other steps depend on it.
 */
#include "platform/widgets/PrinterJob.h"

#include "platform/gui/PaintDeviceDC.h"

#include <QPageLayout>

#include <algorithm>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

CPrinterJob::CPrinterJob() : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

CPrinterJob::~CPrinterJob()
{
    Finish();
}

std::unique_ptr<CPrinterJob> CPrinterJob::OnPrinter(const char* name, const CPrinterPage& page, const char* title)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromUtf8(name ? name : ""));
    if (info.isNull())
        return nullptr;
    // The constructor is private, so make_unique cannot be used here.
    std::unique_ptr<CPrinterJob> job(new CPrinterJob);
    job->m_printer->setPrinterName(info.printerName());
    job->m_printer->setOutputFormat(QPrinter::NativeFormat);
    if (!job->Start(page, title))
        return nullptr;
    return job;
}

std::unique_ptr<CPrinterJob> CPrinterJob::IntoPdf(const char* path, const CPrinterPage& page, const char* title)
{
    std::unique_ptr<CPrinterJob> job(new CPrinterJob);
    job->m_printer->setOutputFormat(QPrinter::PdfFormat);
    job->m_printer->setOutputFileName(QString::fromUtf8(path ? path : ""));
    if (!job->Start(page, title))
        return nullptr;
    return job;
}

std::unique_ptr<CPrinterJob> CPrinterJob::OnDevice(std::unique_ptr<QPrinter> printer, const CPrinterPage& page,
                                                   const char* title)
{
    if (!printer)
        return nullptr;
    std::unique_ptr<CPrinterJob> job(new CPrinterJob);
    // The printer made by the constructor is replaced before Start, while no DC refers to it yet.
    job->m_printer = std::move(printer);
    if (!job->Start(page, title))
        return nullptr;
    return job;
}

bool CPrinterJob::Start(const CPrinterPage& page, const char* title)
{
    // The paper upright with the orientation on top, as printers take it.
    const double shortSide = std::min(page.widthMm, page.heightMm);
    // A page 297 wide and 210 high becomes 210 by 297 paper in landscape; a square page counts as
    // portrait.
    const double longSide = std::max(page.widthMm, page.heightMm);
    const bool landscape = page.widthMm > page.heightMm;
    // Full page mode and the zero margins below put the origin at the paper's corner instead of
    // the printable area's.
    m_printer->setFullPage(true);
    m_printer->setDocName(QString::fromUtf8(title ? title : ""));
    if (!m_printer->setPageLayout(QPageLayout(QPageSize(QSizeF(shortSide, longSide), QPageSize::Millimeter),
                                              landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                              QMarginsF())))
        return false;
    auto dc = std::make_unique<CPaintDeviceDC>(*m_printer, true);
    if (!dc->IsOpen())
        return false;
    // The DC is kept only once it is open, so destroying a job that failed earlier finds nothing
    // to finish.
    m_dc = std::move(dc);
    return m_printer->printerState() != QPrinter::Error;
}

// Valid only until Finish, which destroys the DC.
CDC& CPrinterJob::DC()
{
    return *m_dc;
}

double CPrinterJob::DotsPerInchX() const
{
    return m_printer->logicalDpiX();
}

double CPrinterJob::DotsPerInchY() const
{
    return m_printer->logicalDpiY();
}

bool CPrinterJob::NewPage()
{
    if (!m_dc)
        return false;
    // Flushing first puts drawing still held by the DC on the page it was made for, not on the
    // next one.
    m_dc->Flush();
    return m_printer->newPage();
}

bool CPrinterJob::Finish()
{
    if (!m_dc)
        return false;
    m_dc->Flush();
    // The DC goes before the state is read, so the result covers the end of the job too. Later
    // calls find no DC and return false.
    m_dc.reset();
    return m_printer->printerState() != QPrinter::Error && m_printer->printerState() != QPrinter::Aborted;
}
