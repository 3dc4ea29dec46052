#pragma once

#include <QByteArray>
#include <QString>

namespace numerelle::report {

// A compound file (version 3, 512-byte sectors) that holds one stream under
// the root storage, as spreadsheet readers expect a workbook. The stream goes
// into ordinary sectors, so it must be at least 4096 bytes long (the mini
// stream cutoff); shorter data throws std::invalid_argument, as does a name
// longer than 31 characters. Streams too large for the header's 109 FAT
// sector slots are chained through DIFAT sectors.
QByteArray buildCompoundFile(const QString &streamName, const QByteArray &stream);

} // namespace numerelle::report
