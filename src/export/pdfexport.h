#pragma once

#include "worksheet/layoutengine.h"
#include "worksheet/preparedpages.h"

#include <memory>

class QIODevice;

namespace numerelle::report {

// A PDF written page by page, so that a long report need never be held
// whole: one page per prepared page at its paper size, fonts embedded as
// subsets with a Unicode map so the text stays searchable, creator
// "Numerelle". Pages are drawn, compressed and written on threads of their
// own while the next ones are laid out. Throws UserError when the device cannot be
// written and ExportCancelled once a termination signal asked the export
// to stop.
class PdfPageWriter
{
public:
    explicit PdfPageWriter(QIODevice &device);
    // A writer not finished stops its thread and leaves the document cut off.
    ~PdfPageWriter();
    PdfPageWriter(const PdfPageWriter &) = delete;
    PdfPageWriter &operator=(const PdfPageWriter &) = delete;

    void addPage(const PreparedPage &page);
    void addPage(PreparedPage &&page);
    // Writes the rest of the document; an empty one gets one blank page.
    void finish();

    class Document;

private:
    std::unique_ptr<Document> m_document;
};

void writePdf(const PreparedReport &report, QIODevice &device);

// The pages that `produce` hands to its sink, written as they come.
void writePdfPages(const PageProducer &produce, QIODevice &device);

} // namespace numerelle::report
