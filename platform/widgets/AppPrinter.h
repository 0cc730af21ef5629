#pragma once

#include "platform/CString.h"
#include "platform/PrinterPage.h"

class CWnd;

// The program's printer: the installed printer its print jobs go to, chosen
// by name, or none (PDF) when the system has no printer.
class CAppPrinter
{
public:
    // The one the program prints through.
    static CAppPrinter& Get();

    // Makes the installed printer of that name the program's printer
    // (a stored name of 31 characters also finds the printer it begins).
    // An empty name takes the system's default printer, or none. False,
    // nothing changed, when no installed printer has the name.
    bool SelectPrinter(const char* deviceName);
    // Empty while the program prints into PDF files.
    const CString& GetName() const { return m_name; }
    // The system's page set-up dialog on the program's printer.
    void DoPrinterSetup(CWnd* parent);
    // The page set-up dialog on a layout's stored settings: its printer when
    // installed (else PDF), its paper and orientation. OK writes the choice
    // back into the settings and answers true.
    static bool EditPrinterSettings(uint8_t settings[kPrinterSettingsBytes], CWnd* parent);

private:
    CString m_name;
};
