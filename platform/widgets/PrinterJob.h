#pragma once

#include "platform/PrinterPage.h"

#include <memory>

class CDC;
class QPrinter;

// One print job on a system printer or into a PDF file, on sheets of the
// given page: the device's origin is the sheet's top-left corner (the
// whole paper, margins included).
class CPrinterJob
{
public:
    ~CPrinterJob();
    CPrinterJob(const CPrinterJob&) = delete;
    CPrinterJob& operator=(const CPrinterJob&) = delete;

    // The printer of that name (as the system lists it); null when it is
    // not installed or cannot start a job.
    static std::unique_ptr<CPrinterJob> OnPrinter(const char* name, const CPrinterPage& page, const char* title);
    // A PDF file; null when it cannot be written.
    static std::unique_ptr<CPrinterJob> IntoPdf(const char* path, const CPrinterPage& page, const char* title);
    // The device a print dialog set up; null when it cannot start a job.
    static std::unique_ptr<CPrinterJob> OnDevice(std::unique_ptr<QPrinter> printer, const CPrinterPage& page,
                                                 const char* title);

    CDC& DC();
    double DotsPerInchX() const;
    double DotsPerInchY() const;
    bool NewPage();
    // Ends the job; false when the device failed.
    bool Finish();

private:
    CPrinterJob();
    bool Start(const CPrinterPage& page, const char* title);

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<CDC> m_dc;
};
