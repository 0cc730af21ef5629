/*
 * Draws onto the pages of a PDF file through a QPdfWriter, whose resolution and page layout are
 * set before the surface is attached.
 */
#include "platform/gui/PdfDC.h"

#include "platform/gui/CDCImpl.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

CPdfDC::CPdfDC(const char* path, double pageWidthMm, double pageHeightMm, int dotsPerInch)
    : m_writer(std::make_unique<QPdfWriter>(QString::fromUtf8(path ? path : "")))
{
    Impl& d = GetImpl();
    d.printing = true;
    d.dotsPerInchX = d.dotsPerInchY = dotsPerInch > 0 ? dotsPerInch : 300;
    m_writer->setResolution(d.dotsPerInchX);
    m_writer->setPageLayout(QPageLayout(QPageSize(QSizeF(pageWidthMm, pageHeightMm), QPageSize::Millimeter),
                                        QPageLayout::Portrait, QMarginsF()));
    if (path && *path)
        d.Attach(m_writer.get(), nullptr);
}

CPdfDC::~CPdfDC()
{
    // Detaches while the writer still exists, since members are destroyed after this body.
    GetImpl().Detach();
}

bool CPdfDC::IsOpen() const
{
    return GetImpl().IsActive();
}

bool CPdfDC::NewPage()
{
    Impl& d = GetImpl();
    if (!d.IsActive())
        return false;
    // Comes before newPage so that what it flushes lands on the page being left.
    d.FlushLines();
    return m_writer->newPage();
}
