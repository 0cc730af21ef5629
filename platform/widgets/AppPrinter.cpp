/*
 * Keeps the name of the program's printer and runs Qt's page set-up dialog. SelectPrinter and
 * DoPrinterSetup change the shared name, where an empty one stands for PDF output.
 * EditPrinterSettings works on a settings block of the caller instead and leaves the shared name
 * alone.
 */
#include "platform/widgets/AppPrinter.h"

#include "platform/widgets/PrinterList.h"
#include "platform/widgets/Wnd.h"

#include <algorithm>

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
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
    // The name is taken from the list, not from the argument, since a shortened name may have
    // matched a longer one.
    m_name = printers.GetName(index);
    return true;
}

void CAppPrinter::DoPrinterSetup(CWnd* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!m_name.IsEmpty())
        printer.setPrinterName(QString::fromUtf8(m_name.c_str()));
    QPageSetupDialog dialog(&printer, parent ? parent->GetWidget() : nullptr);
    // If the dialog was cancelled or ended on PDF output, the earlier printer stays.
    if (dialog.exec() == QDialog::Accepted && printer.outputFormat() == QPrinter::NativeFormat)
        m_name = CString(printer.printerName().toUtf8().toStdString());
}

bool CAppPrinter::EditPrinterSettings(uint8_t settings[kPrinterSettingsBytes], CWnd* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    const CPrinterList printers;
    const int index = printers.FindByName(GetPrinterName(settings).c_str());
    if (index >= 0)
        printer.setPrinterName(QString::fromUtf8(printers.GetName(index).c_str()));
    else
        printer.setOutputFormat(QPrinter::PdfFormat);
    const CPrinterPage page = GetPrinterPage(settings);
    // Qt takes the paper upright and the orientation separately, so the shorter side is passed as
    // the width. A landscape page of 297 x 210 mm goes in as 210 x 297 plus Landscape.
    printer.setPageLayout(QPageLayout(
        QPageSize(QSizeF(std::min(page.widthMm, page.heightMm), std::max(page.widthMm, page.heightMm)),
                  QPageSize::Millimeter),
        page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    QPageSetupDialog dialog(&printer, parent ? parent->GetWidget() : nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QPageLayout layout = printer.pageLayout();
    const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
    CPrinterPage chosen;
    const bool landscape = layout.orientation() == QPageLayout::Landscape;
    // The reverse step: the paper size comes back unturned, so for landscape the sides are swapped
    // and 210 x 297 is stored as 297 x 210.
    chosen.widthMm = landscape ? size.height() : size.width();
    chosen.heightMm = landscape ? size.width() : size.height();
    chosen.landscape = landscape;
    // Output to PDF is stored as an empty printer name.
    const QString name = printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString();
    SetPrinterSettings(settings, name.toUtf8().constData(), chosen);
    return true;
}
