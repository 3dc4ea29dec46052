#pragma once

#include "render/pagepainter.h"
#include "worksheet/layoutengine.h"
#include "worksheet/preparedpages.h"

#include <memory>

class QIODevice;
class QPainter;
class QPdfWriter;

namespace numerelle::report {

// A PDF written page by page, so that a long report need never be held
// whole: one page per prepared page at its paper size, drawn by the page
// painter, fonts embedded, text searchable, creator "Numerelle". Throws
// std::runtime_error when the device cannot be written and ExportCancelled
// once a termination signal asked the export to stop.
class PdfPageWriter
{
public:
    explicit PdfPageWriter(QIODevice &device);
    // A writer not finished ends its document as well as it can.
    ~PdfPageWriter();
    PdfPageWriter(const PdfPageWriter &) = delete;
    PdfPageWriter &operator=(const PdfPageWriter &) = delete;

    void addPage(const PreparedPage &page);
    // Writes the rest of the document; an empty one gets one blank page.
    void finish();

private:
    void abandonAfterFailure() noexcept;

    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    PagePainter m_pagePainter{PagePainter::Texts::FromGlyphTable};
    int m_pages = 0;
};

void writePdf(const PreparedReport &report, QIODevice &device);

// The pages that `produce` hands to its sink, written as they come.
void writePdfPages(const PageProducer &produce, QIODevice &device);

} // namespace numerelle::report
