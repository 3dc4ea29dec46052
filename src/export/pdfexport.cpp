#include "export/pdfexport.h"

#include "export/exportfile.h"
#include "render/pagepainter.h"
#include "render/paintersafety.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <stdexcept>

namespace numerelle::report {

namespace {

QPageLayout layoutOf(const PreparedPage &page)
{
    const QSizeF mm(page.paperWidthMm, page.paperHeightMm);
    const bool landscape = mm.width() > mm.height();
    const QPageSize size(landscape ? mm.transposed() : mm, QPageSize::Millimeter, QString(),
                         QPageSize::FuzzyMatch);
    // The painter draws the whole paper, margins included.
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

} // namespace

PdfPageWriter::PdfPageWriter(QIODevice &device)
    : m_writer(std::make_unique<QPdfWriter>(&device)), m_painter(std::make_unique<QPainter>())
{
    m_writer->setCreator(QStringLiteral("Numerelle"));
    m_writer->setTitle(QCoreApplication::translate("Worksheet", "数学口算练习"));
    m_writer->setResolution(1200);
}

PdfPageWriter::~PdfPageWriter()
{
    if (m_painter && m_painter->isActive())
        abandonAfterFailure();
}

// After a failure that even ending cannot mend, painter and writer are
// abandoned rather than destroyed (see EndAfterFailure).
void PdfPageWriter::abandonAfterFailure() noexcept
{
    if (!EndAfterFailure(*m_painter)) {
        (void)m_painter.release();
        (void)m_writer.release();
    }
}

void PdfPageWriter::addPage(const PreparedPage &page)
{
    if (exportCancelRequested())
        throw ExportCancelled();
    try {
        // The first page's layout must be in place before the document starts.
        if (m_pages == 0) {
            m_writer->setPageLayout(layoutOf(page));
            if (!m_painter->begin(m_writer.get()))
                throw std::runtime_error("the PDF could not be started");
        } else {
            m_writer->setPageLayout(layoutOf(page));
            m_writer->newPage();
        }
        ++m_pages;
        m_pagePainter.paint(*m_painter, page, QRectF(QPointF(0, 0), QSizeF(m_writer->width(), m_writer->height())));
    } catch (...) {
        if (m_painter->isActive())
            abandonAfterFailure();
        throw;
    }
}

void PdfPageWriter::finish()
{
    if (m_pages == 0 && !m_painter->begin(m_writer.get()))
        throw std::runtime_error("the PDF could not be started");
    // Ending writes the rest of the document and may fail like the pages.
    bool ended = false;
    try {
        ended = m_painter->end();
    } catch (...) {
        if (m_painter->isActive()) {
            (void)m_painter.release();
            (void)m_writer.release();
        }
        throw;
    }
    if (!ended)
        throw std::runtime_error("the PDF could not be finished");
}

void writePdf(const PreparedReport &report, QIODevice &device)
{
    PdfPageWriter writer(device);
    for (const PreparedPage &page : report.pages)
        writer.addPage(page);
    writer.finish();
}

void writePdfPages(const PageProducer &produce, QIODevice &device)
{
    PdfPageWriter writer(device);
    produce([&writer](PreparedPage &&page) { writer.addPage(page); });
    writer.finish();
}

} // namespace numerelle::report
