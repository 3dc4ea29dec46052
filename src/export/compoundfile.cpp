/*
 * Lays out a single-stream compound file in one zero-filled buffer: the header, then the stream's
 * sectors, the FAT, any DIFAT sectors and one directory sector. All sector counts are settled
 * first, because the header, the chains and the directory entries refer to one another by sector
 * number. The buffer never grows afterwards, so pointers into it stay valid while the parts are
 * filled in.
 */
#include "export/compoundfile.h"

#include <QtEndian>
#include <cstring>
#include <stdexcept>

namespace numerelle::report {

namespace {

constexpr int kSectorSize = 512;
constexpr quint32 kEntriesPerSector = kSectorSize / 4;
constexpr quint32 kHeaderDifatSlots = 109;
constexpr quint32 kFreeSector = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kDifatSector = 0xFFFFFFFC;
constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr int kMiniStreamCutoff = 4096;

void put16(char *at, quint16 value) { qToLittleEndian(value, at); }
void put32(char *at, quint32 value) { qToLittleEndian(value, at); }

quint32 difatSectorsFor(quint32 fatSectors)
{
    if (fatSectors <= kHeaderDifatSlots)
        return 0;
    // Rounds up, since a DIFAT sector gives its last entry to the chain link and has 127 left: 110
    // to 236 FAT sectors need one, 237 need two.
    return (fatSectors - kHeaderDifatSlots + kEntriesPerSector - 2) / (kEntriesPerSector - 1);
}

void writeEntry(char *at, const QString &name, quint8 type, quint32 child, quint32 start, quint64 size)
{
    // The zeros also supply the name's terminator, which the length below counts: "Root Entry" is
    // 10 characters, so 22 bytes.
    std::memset(at, 0, 128);
    for (int i = 0; i < name.size(); ++i)
        put16(at + 2 * i, name.at(i).unicode());
    put16(at + 64, quint16(name.isEmpty() ? 0 : (name.size() + 1) * 2));
    at[66] = char(type);
    at[67] = 1; // black: a tree of one node per level is a valid red-black tree
    put32(at + 68, kNoStream);
    put32(at + 72, kNoStream);
    put32(at + 76, child);
    put32(at + 116, start);
    qToLittleEndian(size, at + 120);
}

} // namespace

QByteArray buildCompoundFile(const QString &streamName, const QByteArray &stream)
{
    if (stream.size() < kMiniStreamCutoff)
        throw std::invalid_argument("compound file stream below the mini stream cutoff");
    // With its terminator a 31-character name takes exactly the 64 bytes before the length field;
    // a longer one would run into it.
    if (streamName.isEmpty() || streamName.size() > 31)
        throw std::invalid_argument("compound file stream name must have 1 to 31 characters");

    const quint32 streamSectors = quint32((stream.size() + kSectorSize - 1) / kSectorSize);
    quint32 fatSectors = 1;
    quint32 difatSectors = 0;
    // The FAT must also describe its own sectors, the DIFAT's and the directory, so its size is
    // found by trying. 126 stream sectors still fit one FAT sector (126 + 1 + 0 + 1 = 128); 127
    // need two.
    for (;;) {
        difatSectors = difatSectorsFor(fatSectors);
        if (quint64(fatSectors) * kEntriesPerSector >= quint64(streamSectors) + fatSectors + difatSectors + 1)
            break;
        ++fatSectors;
    }
    const quint32 firstFat = streamSectors;
    const quint32 firstDifat = firstFat + fatSectors;
    const quint32 directory = firstDifat + difatSectors;
    const quint32 totalSectors = directory + 1;

    QByteArray file(qsizetype(totalSectors + 1) * kSectorSize, '\0');
    char *header = file.data();
    static const unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(header, signature, 8);
    put16(header + 24, 0x003E);
    put16(header + 26, 3);
    put16(header + 28, 0xFFFE);
    // The sector size as a power of two, 2^9 = 512, so it must change together with kSectorSize.
    put16(header + 30, 9);
    put16(header + 32, 6);
    put32(header + 44, fatSectors);
    put32(header + 48, directory);
    put32(header + 56, kMiniStreamCutoff);
    put32(header + 60, kEndOfChain);
    put32(header + 68, difatSectors ? firstDifat : kEndOfChain);
    put32(header + 72, difatSectors);
    for (quint32 i = 0; i < kHeaderDifatSlots; ++i)
        put32(header + 76 + 4 * i, i < fatSectors ? firstFat + i : kFreeSector);

    // Sector 0 starts after the header, hence the + 1.
    auto sector = [&](quint32 n) { return file.data() + qsizetype(n + 1) * kSectorSize; };

    std::memcpy(sector(0), stream.constData(), size_t(stream.size()));

    // The FAT: one chain for the stream, the FAT and DIFAT sectors marked as
    // such, the directory a chain of one.
    auto setFat = [&](quint32 index, quint32 value) {
        put32(sector(firstFat + index / kEntriesPerSector) + 4 * (index % kEntriesPerSector), value);
    };
    // Entries past the last sector must read as free: with 8 stream sectors, entries 10 to 127
    // keep this value.
    for (quint32 i = 0; i < fatSectors * kEntriesPerSector; ++i)
        setFat(i, kFreeSector);
    for (quint32 i = 0; i < streamSectors; ++i)
        setFat(i, i + 1 < streamSectors ? i + 1 : kEndOfChain);
    for (quint32 i = 0; i < fatSectors; ++i)
        setFat(firstFat + i, kFatSector);
    for (quint32 i = 0; i < difatSectors; ++i)
        setFat(firstDifat + i, kDifatSector);
    setFat(directory, kEndOfChain);

    // DIFAT sectors list the FAT sectors beyond the header's slots, 127 each,
    // and end with the next DIFAT sector.
    for (quint32 d = 0; d < difatSectors; ++d) {
        char *at = sector(firstDifat + d);
        for (quint32 k = 0; k < kEntriesPerSector - 1; ++k) {
            // Continues where the header's slots end: the first DIFAT sector starts at FAT sector
            // 109, the second at 236.
            const quint32 fat = kHeaderDifatSlots + d * (kEntriesPerSector - 1) + k;
            put32(at + 4 * k, fat < fatSectors ? firstFat + fat : kFreeSector);
        }
        put32(at + 4 * (kEntriesPerSector - 1), d + 1 < difatSectors ? firstDifat + d + 1 : kEndOfChain);
    }

    char *dir = sector(directory);
    // The child is a directory index, not a sector: 1 is the stream's entry just below.
    writeEntry(dir, QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    writeEntry(dir + 128, streamName, 2, kNoStream, 0, quint64(stream.size()));
    // Unused entries still need their links set, as a zero link would point to the root entry.
    writeEntry(dir + 256, QString(), 0, kNoStream, 0, 0);
    writeEntry(dir + 384, QString(), 0, kNoStream, 0, 0);
    return file;
}

} // namespace numerelle::report
