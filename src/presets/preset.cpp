/*
 * Writes a Preset as indented JSON and reads it back, refusing input it cannot take exactly.
 * PresetToJson builds the whole tree in one go, while PresetFromJson checks syntax, format name
 * and version in that order, then fills a default Preset section by section through SectionReader.
 * A missing key or section thus keeps its default, but a present one of the wrong kind raises
 * PresetFormatError. The error's flag is true only for a file of a newer format version. Both
 * directions share the word tables, and a key must be spelt the same in both functions.
 */
#include "presets/preset.h"

#include "core/sheetrecipe.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace numerelle::presets {

namespace {

const QString kFormatKey = QStringLiteral("format");
const QString kFormatName = QStringLiteral("numerelle-preset");

// Ties a word in the file to an enum value. The words are part of the file format: changing one
// makes files that use the old word unreadable, while the enum numbers never reach the file and
// may change.
struct Named
{
    const char *name;
    int value;
};
constexpr Named kPages[] = {{"simple", int(PresetPage::Simple)},
                            {"advanced", int(PresetPage::Advanced)},
                            {"custom", int(PresetPage::Custom)}};
constexpr Named kAnswers[] = {{"none", int(report::AnswerPages::None)},
                              {"after", int(report::AnswerPages::AfterQuestions)},
                              {"only", int(report::AnswerPages::Only)}};
constexpr Named kAnswerPlaces[] = {{"end", int(report::AnswerPlace::AtEnd)},
                                   {"each", int(report::AnswerPlace::AfterEachSheet)}};

// A value that is not in the table is written as the table's first word, so a new enum value needs
// its own row or it reads back as another one.
template <std::size_t N>
QString NameOf(const Named (&names)[N], int value)
{
    for (const Named &n : names)
        if (n.value == value)
            return QString::fromLatin1(n.name);
    return QString::fromLatin1(names[0].name);
}

// Reads one section; a key that is missing keeps the value it is given.
class SectionReader
{
public:
    SectionReader(const QJsonObject &object, QString section) : m_object(object), m_section(std::move(section)) {}

    // Nothing is converted: the text "true" or the number 1 is refused.
    void read(const char *key, bool &value) const
    {
        if (const QJsonValue v = at(key); !v.isUndefined()) {
            if (!v.isBool())
                fail(key, QCoreApplication::translate("Presets", "应为 true 或 false"));
            value = v.toBool();
        }
    }

    // Both bounds are allowed values. On failure value is left as it was, since fail throws before
    // the assignment.
    void read(const char *key, int &value, int minimum, int maximum) const
    {
        if (const QJsonValue v = at(key); !v.isUndefined()) {
            const double number = v.toDouble(-1e300);
            // JSON has one number type, so whole numbers are told by a round trip: 2.5 becomes 2
            // and is refused, while 3.0 passes as 3.
            if (!v.isDouble() || number != double(qint64(number)) || number < minimum || number > maximum)
                fail(key, QCoreApplication::translate("Presets", "应为 %1 到 %2 的整数").arg(minimum).arg(maximum));
            value = int(number);
        }
    }

    // A count or a number typed in a box: text, or a whole number written as one.
    void readText(const char *key, QString &value) const { readText(at(key), key, value); }

    // Takes the value apart from its key, for the entries of "counts", whose own keys are type
    // numbers; here key serves the error message alone.
    void readText(const QJsonValue &v, const char *key, QString &value) const
    {
        if (v.isUndefined())
            return;
        // Text is taken as it stands, with no check that it holds a number, just as a box may hold
        // unfinished typing. A number 20 becomes "20"; 2.5 is refused.
        if (v.isString())
            value = v.toString();
        else if (v.isDouble() && v.toDouble() == double(qint64(v.toDouble())))
            value = QString::number(qint64(v.toDouble()));
        else
            fail(key, QCoreApplication::translate("Presets", "应为文字或整数"));
    }

    // The value goes through int so that one template serves each enum; the caller casts it back,
    // which is sound because it can only be a table value or the one passed in.
    template <std::size_t N>
    void read(const char *key, const Named (&names)[N], int &value) const
    {
        if (const QJsonValue v = at(key); !v.isUndefined()) {
            // toString gives an empty text for anything but a string, which matches no word, so a
            // number or null ends in the failure below.
            for (const Named &n : names)
                if (v.toString() == QLatin1String(n.name)) {
                    value = n.value;
                    return;
                }
            QStringList allowed;
            for (const Named &n : names)
                allowed << QString::fromLatin1(n.name);
            fail(key, QCoreApplication::translate("Presets", "应为 %1 之一").arg(allowed.join(QStringLiteral(", "))));
        }
    }

    // A missing key gives Undefined, which the read methods skip. A key set to null gives Null
    // instead, which counts as present and is refused.
    QJsonValue at(const char *key) const { return m_object.value(QLatin1String(key)); }

    // Always throws, so code after a call can rely on the check having passed. The name shown
    // includes the section, as in "layout.fontSize", or is the bare key at the top level, as in
    // "page".
    [[noreturn]] void fail(const char *key, const QString &what) const
    {
        const QString name = m_section.isEmpty() ? QLatin1String(key) : m_section + QLatin1Char('.') + QLatin1String(key);
        throw PresetFormatError(QCoreApplication::translate("Presets", "“%1”%2。").arg(name, what), false);
    }

private:
    // A reference, not a copy: the object must outlive the reader. That is why PresetFromJson
    // keeps each section in a named variable before making a reader on it; a temporary from
    // Section would be gone by the first read.
    const QJsonObject &m_object;
    QString m_section;
};

// A missing section becomes an empty object, in which each key is missing and so keeps its
// default. A section that is there but is not an object, null included, is refused.
QJsonObject Section(const QJsonObject &root, const char *name)
{
    const QJsonValue value = root.value(QLatin1String(name));
    if (value.isUndefined())
        return {};
    if (!value.isObject())
        throw PresetFormatError(QCoreApplication::translate("Presets", "“%1”应为一组设置。").arg(QLatin1String(name)), false);
    return value.toObject();
}

} // namespace

QByteArray PresetToJson(const Preset &preset)
{
    QJsonObject counts;
    // Types count from 1 and the array from 0, so type 1 is countTexts[0]. The file uses the type
    // number as the key.
    for (int type = 1; type <= kExerciseTypeCount; ++type) {
        const QString &count = preset.simple.countTexts[std::size_t(type - 1)];
        // Types with no questions are left out to keep the file short; on reading, such a type
        // keeps the default count text.
        if (!count.isEmpty() && count != QLatin1String("0"))
            counts.insert(QString::number(type), count);
    }
    const AdvancedBatchSettings &advanced = preset.advanced;
    const report::WorksheetSettings &layout = preset.layout;
    // QJsonObject keeps its keys sorted, so the file's order is not the order written here.
    const QJsonObject root{
        {kFormatKey, kFormatName},
        {QStringLiteral("version"), kPresetFormatVersion},
        {QStringLiteral("page"), NameOf(kPages, int(preset.page))},
        {QStringLiteral("simple"),
         QJsonObject{{QStringLiteral("counts"), counts},
                     {QStringLiteral("avoidDuplicates"), preset.simple.avoidDuplicates},
                     {QStringLiteral("shuffle"), preset.simple.shuffle}}},
        {QStringLiteral("advanced"),
         QJsonObject{{QStringLiteral("count"), advanced.countText},
                     {QStringLiteral("operators"), advanced.operators},
                     {QStringLiteral("pairs"), advanced.pairs},
                     {QStringLiteral("largest"), advanced.largestText},
                     {QStringLiteral("atLeastZero"), advanced.atLeastZero},
                     {QStringLiteral("atLeastOne"), advanced.atLeastOne},
                     {QStringLiteral("integerOnly"), advanced.integerOnly},
                     {QStringLiteral("avoidDuplicates"), advanced.avoidDuplicates},
                     {QStringLiteral("shuffle"), advanced.shuffle}}},
        {QStringLiteral("custom"),
         QJsonObject{{QStringLiteral("rules"), QJsonArray::fromStringList(preset.custom.rules)},
                     {QStringLiteral("avoidDuplicates"), preset.custom.avoidDuplicates},
                     {QStringLiteral("shuffle"), preset.custom.shuffle},
                     {QStringLiteral("withSimple"), preset.custom.withSimple}}},
        {QStringLiteral("layout"),
         QJsonObject{{QStringLiteral("font"), layout.fontFamily},
                     {QStringLiteral("fontSize"), layout.fontSize},
                     {QStringLiteral("columns"), layout.columns},
                     {QStringLiteral("rowSpacing"), preset.rowSpacing},
                     {QStringLiteral("answers"), NameOf(kAnswers, int(layout.answerPages))},
                     {QStringLiteral("answersAt"), NameOf(kAnswerPlaces, int(layout.answerPlace))}}},
        {QStringLiteral("classSet"),
         QJsonObject{{QStringLiteral("copies"), preset.classSet.copies},
                     {QStringLiteral("names"), QJsonArray::fromStringList(preset.classSet.names)},
                     {QStringLiteral("printCode"), preset.classSet.printCode}}},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

namespace {

// What the parser found, said so that the teacher can look for it in an
// editor: by line, never by byte offset. Qt's own words are English.
QString JsonFault(const QByteArray &json, const QJsonParseError &parseError)
{
    if (json.trimmed().isEmpty())
        return QCoreApplication::translate("Presets", "文件是空的。");
    // A file cut short, such as one written to a full disk, ends while the
    // parser still waits for the rest.
    qsizetype contentEnd = json.size();
    // Skips blanks at the end, so a cut-off file that ends in a newline is still recognised. The
    // cast to uchar keeps bytes above 127 from turning negative.
    while (contentEnd > 0 && QChar::isSpace(uchar(json.at(contentEnd - 1))))
        --contentEnd;
    const bool waiting = parseError.error == QJsonParseError::UnterminatedObject
                         || parseError.error == QJsonParseError::UnterminatedArray
                         || parseError.error == QJsonParseError::UnterminatedString
                         || parseError.error == QJsonParseError::TerminationByNumber;
    // The error kind alone does not prove a cut-off file: a comma missing between two settings
    // also gives UnterminatedObject, but at an offset before the end of the content. Such a fault
    // goes on to the message with a line number.
    if (waiting && parseError.offset >= contentEnd)
        return QCoreApplication::translate("Presets", "文件内容不完整, 可能没有保存完。");
    const char *what = nullptr;
    // QT_TRANSLATE_NOOP merely marks the texts for the catalogue; the translate call at the end
    // looks up the one chosen. The default covers error codes with no text of their own.
    switch (parseError.error) {
    case QJsonParseError::UnterminatedObject: what = QT_TRANSLATE_NOOP("Presets", "一组设置没有正确结束, 可能少了逗号或 }"); break;
    case QJsonParseError::MissingNameSeparator: what = QT_TRANSLATE_NOOP("Presets", "名称后面少了冒号"); break;
    case QJsonParseError::UnterminatedArray: what = QT_TRANSLATE_NOOP("Presets", "列表没有正确结束, 可能少了逗号或 ]"); break;
    case QJsonParseError::MissingValueSeparator: what = QT_TRANSLATE_NOOP("Presets", "少了逗号"); break;
    case QJsonParseError::IllegalNumber: what = QT_TRANSLATE_NOOP("Presets", "有无效的数字"); break;
    case QJsonParseError::TerminationByNumber: what = QT_TRANSLATE_NOOP("Presets", "数字后面的内容缺失"); break;
    case QJsonParseError::IllegalEscapeSequence: what = QT_TRANSLATE_NOOP("Presets", "有无效的转义符"); break;
    case QJsonParseError::IllegalUTF8String: what = QT_TRANSLATE_NOOP("Presets", "文字不是有效的 UTF-8 编码"); break;
    case QJsonParseError::UnterminatedString: what = QT_TRANSLATE_NOOP("Presets", "引号没有配对"); break;
    case QJsonParseError::MissingObject: what = QT_TRANSLATE_NOOP("Presets", "逗号后面缺少内容"); break;
    case QJsonParseError::DeepNesting: what = QT_TRANSLATE_NOOP("Presets", "嵌套的层数太多"); break;
    case QJsonParseError::DocumentTooLarge: what = QT_TRANSLATE_NOOP("Presets", "文件太大"); break;
    case QJsonParseError::GarbageAtEnd: what = QT_TRANSLATE_NOOP("Presets", "结尾有多余的内容"); break;
    default: what = QT_TRANSLATE_NOOP("Presets", "有无法识别的内容"); break;
    }
    const qsizetype line = json.left(std::min<qsizetype>(parseError.offset, json.size())).count('\n') + 1;
    return QCoreApplication::translate("Presets", "不是有效的 JSON 文件 (第 %1 行: %2)。")
        .arg(line)
        .arg(QCoreApplication::translate("Presets", what));
}

} // namespace

// Either returns a complete preset or throws; a caller never gets one that is half read.
Preset PresetFromJson(const QByteArray &json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw PresetFormatError(JsonFault(json, parseError), false);
    // For a file whose top level is a list, this is an empty object, and the next check refuses
    // it.
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(kFormatKey).toString() != kFormatName)
        throw PresetFormatError(QCoreApplication::translate("Presets", "不是 Numerelle 的方案文件。"), false);
    const QJsonValue version = root.value(QStringLiteral("version"));
    // The version must be a whole number from 1 up: 0, 1.5 and the text "1" are all refused.
    if (!version.isDouble() || version.toDouble() < 1 || version.toDouble() != double(int(version.toDouble())))
        throw PresetFormatError(QCoreApplication::translate("Presets", "方案文件的版本号无效。"), false);
    // Checked before any section is read, because a newer format may hold values that would
    // otherwise be reported as mistakes. A version equal to or below the program's own goes on.
    if (version.toInt() > kPresetFormatVersion)
        throw PresetFormatError(QCoreApplication::translate("Presets", "方案文件是较新版本 (格式版本 %1) 写的, 本程序只能读到版本 %2。")
                                    .arg(version.toInt())
                                    .arg(kPresetFormatVersion),
                                true);

    Preset preset;
    // Starts from the default, so a file without "page" keeps it.
    int page = int(preset.page);
    SectionReader(root, QString()).read("page", kPages, page);
    preset.page = PresetPage(page);

    const QJsonObject simpleObject = Section(root, "simple");
    const SectionReader simple(simpleObject, QStringLiteral("simple"));
    const QJsonValue countsValue = simple.at("counts");
    if (!countsValue.isUndefined() && !countsValue.isObject())
        simple.fail("counts", QCoreApplication::translate("Presets", "应为 题型: 题数 的一组"));
    // When "counts" is missing this is empty and the loop does not run.
    const QJsonObject counts = countsValue.toObject();
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        bool number = false;
        const int type = it.key().toInt(&number);
        // The last test refuses other spellings such as "01" or "+1", so two keys cannot set the
        // same type. An accepted "3" fills countTexts[2].
        if (!number || type < 1 || type > kExerciseTypeCount || it.key() != QString::number(type))
            simple.fail("counts", QCoreApplication::translate("Presets", "的题型“%1”应为 1 到 %2").arg(it.key()).arg(kExerciseTypeCount));
        simple.readText(it.value(), "counts", preset.simple.countTexts[std::size_t(type - 1)]);
    }
    simple.read("avoidDuplicates", preset.simple.avoidDuplicates);
    simple.read("shuffle", preset.simple.shuffle);

    const QJsonObject advancedObject = Section(root, "advanced");
    const SectionReader advanced(advancedObject, QStringLiteral("advanced"));
    AdvancedBatchSettings &a = preset.advanced;
    // The count and the largest number are texts and get no range check here, unlike operators and
    // pairs.
    advanced.readText("count", a.countText);
    advanced.read("operators", a.operators, kMinOperators, kMaxOperators);
    advanced.read("pairs", a.pairs, 0, kMaxPairs);
    advanced.readText("largest", a.largestText);
    advanced.read("atLeastZero", a.atLeastZero);
    advanced.read("atLeastOne", a.atLeastOne);
    advanced.read("integerOnly", a.integerOnly);
    advanced.read("avoidDuplicates", a.avoidDuplicates);
    advanced.read("shuffle", a.shuffle);

    const QJsonObject customObject = Section(root, "custom");
    const SectionReader custom(customObject, QStringLiteral("custom"));
    if (const QJsonValue rules = custom.at("rules"); !rules.isUndefined()) {
        if (!rules.isArray())
            custom.fail("rules", QCoreApplication::translate("Presets", "应为规则文字的列表"));
        // Only the kind of each entry is checked; what a rule says is not examined here, and an
        // empty text is accepted. Rules are added in file order.
        for (const QJsonValue &rule : rules.toArray()) {
            if (!rule.isString())
                custom.fail("rules", QCoreApplication::translate("Presets", "应为规则文字的列表"));
            preset.custom.rules << rule.toString();
        }
    }
    custom.read("avoidDuplicates", preset.custom.avoidDuplicates);
    custom.read("shuffle", preset.custom.shuffle);
    custom.read("withSimple", preset.custom.withSimple);

    const QJsonObject layoutObject = Section(root, "layout");
    const SectionReader layout(layoutObject, QStringLiteral("layout"));
    report::WorksheetSettings &l = preset.layout;
    if (const QJsonValue font = layout.at("font"); !font.isUndefined()) {
        // A blank name is refused, but whether the font is installed is not asked, so a preset
        // made on another computer still loads.
        if (!font.isString() || font.toString().trimmed().isEmpty())
            layout.fail("font", QCoreApplication::translate("Presets", "应为字体名"));
        l.fontFamily = font.toString();
    }
    layout.read("fontSize", l.fontSize, report::kFontSizeLimits.minimum, report::kFontSizeLimits.maximum);
    layout.read("columns", l.columns, report::kColumnLimits.minimum, report::kColumnLimits.maximum);
    // Stands in the "layout" section of the file but is a member of Preset itself, not of
    // WorksheetSettings; PresetToJson does the same.
    layout.read("rowSpacing", preset.rowSpacing, report::kRowSpacingLimits.minimum, report::kRowSpacingLimits.maximum);
    int answers = int(l.answerPages);
    layout.read("answers", kAnswers, answers);
    l.answerPages = report::AnswerPages(answers);
    int place = int(l.answerPlace);
    layout.read("answersAt", kAnswerPlaces, place);
    l.answerPlace = report::AnswerPlace(place);

    const QJsonObject classObject = Section(root, "classSet");
    const SectionReader classSet(classObject, QStringLiteral("classSet"));
    ClassSetup &c = preset.classSet;
    classSet.read("copies", c.copies, 1, kMaxSetVariants);
    if (const QJsonValue names = classSet.at("names"); !names.isUndefined()) {
        // Made once, since a list that is too long and a bad entry give the same message.
        const QString what = QCoreApplication::translate("Presets", "应为至多 %1 个名字的列表").arg(kMaxSetVariants);
        if (!names.isArray() || names.toArray().size() > kMaxSetVariants)
            classSet.fail("names", what);
        for (const QJsonValue &name : names.toArray()) {
            // A blank name would print an empty blank, and a line break
            // would not survive the dialog's one-name-a-line box.
            const QString text = name.toString().trimmed();
            // Line breaks at either end are already trimmed off, so this finds those inside a
            // name. An entry that is not text is refused as well.
            if (!name.isString() || text.isEmpty() || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
                classSet.fail("names", what);
            // The trimmed name is stored, so blanks around a name in the file do not come back
            // when it is saved again.
            c.names << text;
        }
    }
    classSet.read("printCode", c.printCode);
    return preset;
}

} // namespace numerelle::presets
