#pragma once

#include "platform/PrinterPage.h"
#include "platform/widgets/PrinterJob.h"

#include <memory>

class CWnd;
class QPrinter;

// The system's print dialog for a job of pages 1 to pageCount: the user
// chooses the printer (or a PDF file) and the pages.
class CPrintDialog
{
public:
    // The printer of that name, or a PDF file at pdfPath when the name is
    // empty; the sheets of the page.
    CPrintDialog(const char* printerName, const char* pdfPath, const CPrinterPage& page, int pageCount,
                 CWnd* parent);
    ~CPrintDialog();
    CPrintDialog(const CPrintDialog&) = delete;
    CPrintDialog& operator=(const CPrintDialog&) = delete;

    // False when the user cancelled.
    bool DoModal();
    int GetFromPage() const { return m_from; }
    int GetToPage() const { return m_to; }
    // The job on what the user chose; null when it cannot start.
    std::unique_ptr<CPrinterJob> StartJob(const char* title);

private:
    std::unique_ptr<QPrinter> m_printer;
    CPrinterPage m_page;
    int m_pageCount;
    int m_from = 1;
    int m_to = 1;
    CWnd* m_parent;
};
