/*
 * Keeps presets as JSON files and turns their names into file names and back. An operation on a
 * named preset first goes through filePath(), which checks the name and escapes it. Reading runs
 * ReadWhole() and then PresetFromJson(), and the two fail differently: a ReadError leaves the file
 * where it is, while a PresetFormatError from a store file moves it aside through setAside(),
 * unless a later version wrote it. Writing ends in WriteWhole(), for presets, the default's file
 * and files elsewhere alike. The store remembers just its folder, so each call sees the disk as it
 * then is.
 */
#include "presets/presetstore.h"

#include "core/safefile.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <functional>

namespace numerelle::presets {

namespace {

const QString kSuffix = QStringLiteral(".json");
const QString kDefaultFormat = QStringLiteral("numerelle-default-preset");
// Counts UTF-16 units before escaping. An escaped unit becomes three characters and a Han
// character three bytes of UTF-8, so the longest file name is 80 × 3 + 5 = 245 bytes, below the
// 255 that common file systems allow.
constexpr int kMaxNameLength = 80;

// Characters that some file system refuses in a name, and "%" itself, are
// written as %XX; so is a leading dot, which would hide the file.
bool Escaped(QChar c, qsizetype at)
{
    // "%" must be in the set, or a name that itself holds "%41" would read back as "A". A dot
    // counts only at the start: ".a" becomes "%2Ea", and "a.b" stays.
    return c.unicode() < 0x20 || c.unicode() == 0x7F || QStringView(u"/\\:*?\"<>|%").contains(c)
           || (at == 0 && c == QLatin1Char('.'));
}

QString FileNameOf(const QString &name)
{
    QString file;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (Escaped(c, i))
            file += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            file += c;
    }
    return file + kSuffix;
}

QString NameOfFile(const QString &fileName)
{
    const QString base = fileName.chopped(kSuffix.size());
    QString name;
    for (qsizetype i = 0; i < base.size(); ++i) {
        bool hex = false;
        // Needs two characters after the "%". In "a%2Fb", i is 1 and "2F" gives 47, the slash, and
        // the loop then skips both digits. A "%" whose next two characters are no hex number, as
        // in a file named by hand, stays as it is.
        const int code = i + 2 < base.size() && base.at(i) == QLatin1Char('%') ? base.mid(i + 1, 2).toInt(&hex, 16) : 0;
        if (hex) {
            name += QChar(code);
            i += 2;
        } else {
            name += base.at(i);
        }
    }
    return name;
}

QString Shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A file that could not be read; the message is the reason alone, which the
// caller tells with the preset or file as the other problems of the store.
class ReadError : public UserError
{
public:
    using UserError::UserError;
};

QByteArray ReadWhole(const QString &path)
{
    QFile file(path);
    // errno is cleared so that an earlier failure is not taken for this one, and copied before
    // translate() and arg() can change it.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const int error = errno;
        throw ReadError(QCoreApplication::translate("Presets", "%1。").arg(fileErrorReason(file, error)));
    }
    errno = 0;
    QByteArray contents = file.readAll();
    // readAll() returns what it got even when reading failed part way, so without this check a
    // cut-off file would go to the parser and could be set aside as damaged.
    if (file.error() != QFileDevice::NoError) {
        const int error = errno;
        throw ReadError(QCoreApplication::translate("Presets", "%1。").arg(fileErrorReason(file, error)));
    }
    return contents;
}

// Writes `contents` whole or not at all: a failure keeps the old file and
// raises UserError with what `failed` makes of the reason.
void WriteWhole(const QString &path, const QByteArray &contents, const std::function<QString(const QString &)> &failed)
{
    const QString folder = QFileInfo(path).absolutePath();
    errno = 0;
    if (!QDir().mkpath(folder)) {
        const int error = errno;
        throw UserError(QCoreApplication::translate("Presets", "无法创建文件夹“%1”: %2。").arg(Shown(folder), errnoReason(error)));
    }
    try {
        replaceFileSafely(path, contents);
    } catch (const FileWriteError &error) {
        throw UserError(failed(error.message()));
    }
}

// A file outside the store, or one of its own: told by its path alone.
void WriteFileWhole(const QString &path, const QByteArray &contents)
{
    const bool replacing = QFileInfo(path).isFile();
    WriteWhole(path, contents, [&](const QString &reason) {
        return replacing
            ? QCoreApplication::translate("Presets", "无法写入方案文件“%1”: %2。原来的文件没有改动。").arg(Shown(path), reason)
            : QCoreApplication::translate("Presets", "无法写入方案文件“%1”: %2。").arg(Shown(path), reason);
    });
}

// `message` names the file (%1) and the reason (%2).
void RemoveFile(const QString &path, const char *message)
{
    QFile file(path);
    errno = 0;
    // A file that is already gone counts as removed, so clearing a default that was never set
    // raises nothing.
    if (file.exists() && !file.remove()) {
        const int error = errno;
        throw UserError(QCoreApplication::translate("Presets", message).arg(Shown(path), fileErrorReason(file, error)));
    }
}

} // namespace

QString PresetFileProblem::message() const
{
    // All values go into one arg() call. A path can hold escapes, as in "a%2Fb.json", and with
    // chained calls its "%2" would be taken for a placeholder. `reason` has to be a whole sentence
    // with its full stop, because the sentence about the move follows it directly.
    const QString shown = Shown(path);
    if (!name.isEmpty()) {
        if (keptAs.isEmpty())
            return QCoreApplication::translate("Presets", "方案“%1”无法读取 (文件“%2”): %3").arg(name, shown, reason);
        return QCoreApplication::translate("Presets", "方案“%1”无法读取 (文件“%2”): %3它已移到“%4”, 没有删除。")
            .arg(name, shown, reason, Shown(keptAs));
    }
    if (keptAs.isEmpty())
        return QCoreApplication::translate("Presets", "方案文件“%1”无法读取: %2").arg(shown, reason);
    return QCoreApplication::translate("Presets", "方案文件“%1”无法读取: %2它已移到“%3”, 没有删除。").arg(shown, reason, Shown(keptAs));
}

PresetStore::PresetStore(QString configDirectory) : m_directory(std::move(configDirectory)) {}

PresetStore PresetStore::standard()
{
    return PresetStore(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

QString PresetStore::presetDirectory() const
{
    return QDir(m_directory).filePath(QStringLiteral("presets"));
}

QString PresetStore::settingsPath() const
{
    return QDir(m_directory).filePath(QStringLiteral("default-preset.json"));
}

QString PresetStore::filePath(const QString &name) const
{
    return QDir(presetDirectory()).filePath(FileNameOf(checkedName(name)));
}

QString PresetStore::checkedName(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        throw UserError(QCoreApplication::translate("Presets", "方案名不能为空。"));
    if (trimmed.size() > kMaxNameLength)
        throw UserError(QCoreApplication::translate("Presets", "方案名最多 %1 个字。").arg(kMaxNameLength));
    return trimmed;
}

// Raises no UserError of its own: when the folder cannot be made or the move fails, the file stays
// and `keptAs` is empty, and message() then says nothing of a move.
PresetFileProblem PresetStore::setAside(const QString &path, const QString &reason, const QString &name) const
{
    PresetFileProblem problem{path, reason, QString(), name};
    // names() lists only the plain files of the preset folder itself, so nothing in this subfolder
    // is read again as a preset.
    const QDir aside(QDir(presetDirectory()).filePath(QStringLiteral("unreadable")));
    if (!aside.mkpath(QStringLiteral(".")))
        return problem;
    const QString stem = QFileInfo(path).fileName() + QLatin1Char('.')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = aside.filePath(stem);
    // rename() does not replace an existing file. Two files of one name set aside within the same
    // second get the stem and the stem with "-2".
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = aside.filePath(stem + QStringLiteral("-%1").arg(n));
    if (QFile::rename(path, target))
        problem.keptAs = target;
    return problem;
}

// Parses each file in full just to tell whether it can be read, and drops the result. Files of a
// wrong format are moved even when `problems` is null, and a later call then no longer meets them.
QStringList PresetStore::names(std::vector<PresetFileProblem> *problems) const
{
    QStringList names;
    const QFileInfoList files = QDir(presetDirectory()).entryInfoList({QStringLiteral("*.json")}, QDir::Files);
    for (const QFileInfo &file : files) {
        const QString name = NameOfFile(file.fileName());
        try {
            PresetFromJson(ReadWhole(file.filePath()));
            names << name;
        } catch (const PresetFormatError &error) {
            // A later version's file is left in place, where that version can still use it, and is
            // therefore reported again on each call.
            const PresetFileProblem problem =
                error.newer() ? PresetFileProblem{file.filePath(), error.message(), QString(), name}
                              : setAside(file.filePath(), error.message(), name);
            if (problems)
                problems->push_back(problem);
        } catch (const ReadError &error) {
            if (problems)
                problems->push_back({file.filePath(), error.message(), QString(), name});
        }
    }
    const QCollator collator;
    std::sort(names.begin(), names.end(),
              [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    return names;
}

bool PresetStore::contains(const QString &name) const
{
    return QFileInfo::exists(filePath(name));
}

Preset PresetStore::load(const QString &name) const
{
    const QString path = filePath(name);
    if (!QFileInfo::exists(path))
        throw UserError(QCoreApplication::translate("Presets", "没有名为“%1”的方案。").arg(name.trimmed()));
    const QString shownName = name.trimmed();
    try {
        return PresetFromJson(ReadWhole(path));
    } catch (const ReadError &error) {
        throw UserError(PresetFileProblem{path, error.message(), QString(), shownName}.message());
    } catch (const PresetFormatError &error) {
        throw UserError(error.newer() ? PresetFileProblem{path, error.message(), QString(), shownName}.message()
                                      : setAside(path, error.message(), shownName).message());
    }
}

void PresetStore::save(const QString &name, const Preset &preset) const
{
    const QString path = filePath(name);
    const QString shownName = name.trimmed();
    const bool replacing = QFileInfo(path).isFile();
    WriteWhole(path, PresetToJson(preset), [&](const QString &reason) {
        return replacing
            ? QCoreApplication::translate("Presets", "无法保存方案“%1”到“%2”: %3。已有的同名方案没有改动。").arg(shownName, Shown(path), reason)
            : QCoreApplication::translate("Presets", "无法保存方案“%1”到“%2”: %3。").arg(shownName, Shown(path), reason);
    });
}

void PresetStore::remove(const QString &name) const
{
    const QString path = filePath(name);
    // The file goes first: when it cannot be removed, the error leaves the default as it was.
    RemoveFile(path, QT_TRANSLATE_NOOP("Presets", "无法删除方案文件“%1”: %2。"));
    if (defaultName() == name.trimmed())
        setDefaultName(QString());
}

// Returns the name as stored without looking for the preset, so the caller may get one whose file
// is gone.
QString PresetStore::defaultName(std::vector<PresetFileProblem> *problems) const
{
    const QString path = settingsPath();
    if (!QFileInfo::exists(path))
        return QString();
    QString reason;
    try {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(ReadWhole(path), &parseError);
        const QJsonObject root = document.object();
        const QJsonValue name = root.value(QStringLiteral("name"));
        if (parseError.error == QJsonParseError::NoError && root.value(QStringLiteral("format")) == kDefaultFormat
            && name.isString())
            return name.toString();
        reason = QCoreApplication::translate("Presets", "不是 Numerelle 的默认方案文件。");
    } catch (const ReadError &error) {
        // A file that could not be read may still be sound, so it is not moved, and the answer is
        // just none.
        if (problems)
            problems->push_back({path, error.message(), QString(), QString()});
        return QString();
    }
    const PresetFileProblem problem = setAside(path, reason);
    if (problems)
        problems->push_back(problem);
    return QString();
}

void PresetStore::setDefaultName(const QString &name) const
{
    const QString path = settingsPath();
    // Having no default is the absence of the file. A name of blanks is not empty and is refused
    // by checkedName().
    if (name.isEmpty()) {
        RemoveFile(path, QT_TRANSLATE_NOOP("Presets", "无法删除文件“%1”: %2。"));
        return;
    }
    const QJsonObject root{{QStringLiteral("format"), kDefaultFormat},
                           {QStringLiteral("version"), kPresetFormatVersion},
                           {QStringLiteral("name"), checkedName(name)}};
    WriteFileWhole(path, QJsonDocument(root).toJson(QJsonDocument::Indented));
}

Preset PresetStore::readFile(const QString &path)
{
    try {
        // A file given by its path is not the store's to tidy, so it is reported but never moved,
        // whatever its format.
        return PresetFromJson(ReadWhole(path));
    } catch (const ReadError &error) {
        throw UserError(PresetFileProblem{path, error.message(), QString(), QString()}.message());
    } catch (const PresetFormatError &error) {
        throw UserError(PresetFileProblem{path, error.message(), QString(), QString()}.message());
    }
}

void PresetStore::writeFile(const QString &path, const Preset &preset)
{
    WriteFileWhole(path, PresetToJson(preset));
}

} // namespace numerelle::presets
