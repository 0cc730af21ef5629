/*
 * Prepares a printer, lets the user change it in the system dialog, and hands it on to a print
 * job. DoModal must come before StartJob, because StartJob moves the printer out and leaves this
 * object without one; a second StartJob returns null.
 */
#include "platform/widgets/PrintDialog.h"

#include "platform/widgets/Wnd.h"

#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

CPrintDialog::CPrintDialog(const char* printerName, const char* pdfPath, const CPrinterPage& page, int pageCount,
                           CWnd* parent)
    : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)), m_page(page),
      m_pageCount(std::max(1, pageCount)), m_to(m_pageCount), m_parent(parent)
{
    const QString name = QString::fromUtf8(printerName ? printerName : "");
    if (name.isEmpty()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(QString::fromUtf8(pdfPath ? pdfPath : ""));
    } else {
        m_printer->setPrinterName(name);
    }
    m_printer->setFromTo(1, m_pageCount);
}

CPrintDialog::~CPrintDialog() = default;

bool CPrintDialog::DoModal()
{
    QPrintDialog dialog(m_printer.get(), m_parent ? m_parent->GetWidget() : nullptr);
    dialog.setMinMax(1, m_pageCount);
    dialog.setFromTo(1, m_pageCount);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_from = 1;
    m_to = m_pageCount;
    // A first page of 0 means that no range was set, so the whole job stays selected. With 5
    // pages, a choice of 3 to 9 becomes 3 to 5, and 4 to 2 becomes 4 to 4.
    if (m_printer->printRange() == QPrinter::PageRange && m_printer->fromPage() > 0) {
        m_from = std::clamp(m_printer->fromPage(), 1, m_pageCount);
        m_to = std::clamp(m_printer->toPage(), m_from, m_pageCount);
    }
    return true;
}

std::unique_ptr<CPrinterJob> CPrintDialog::StartJob(const char* title)
{
    if (!m_printer)
        return nullptr;
    return CPrinterJob::OnDevice(std::move(m_printer), m_page, title);
}
