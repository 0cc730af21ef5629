#include "platform/widgets/AppPrinter.h"

#include "platform/widgets/PrinterList.h"
#include "platform/widgets/Wnd.h"

#include <QPageSetupDialog>
#include <QPrinter>

CAppPrinter& CAppPrinter::Get()
{
    static CAppPrinter printer;
    return printer;
}

bool CAppPrinter::SelectPrinter(const char* deviceName)
{
    const CString wanted(deviceName ? deviceName : "");
    if (wanted.IsEmpty()) {
        m_name = CPrinterList::DefaultName();
        return true;
    }
    const CPrinterList printers;
    const int index = printers.FindByName(wanted.c_str());
    if (index < 0)
        return false;
    m_name = printers.GetName(index);
    return true;
}

void CAppPrinter::DoPrinterSetup(CWnd* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!m_name.IsEmpty())
        printer.setPrinterName(QString::fromUtf8(m_name.c_str()));
    QPageSetupDialog dialog(&printer, parent ? parent->GetWidget() : nullptr);
    if (dialog.exec() == QDialog::Accepted && printer.outputFormat() == QPrinter::NativeFormat)
        m_name = CString(printer.printerName().toUtf8().toStdString());
}
