/*
 * Gives the worksheet's Chinese and Latin font families a drawable face on systems that lack them.
 * SetUpFonts takes each missing family's candidates from FontSubstitutesFor, drops those not
 * installed and registers the rest with QFont, then adds a Chinese face to the application font.
 * One FamilyCheck serves the whole run, so its answers are as old as that run. FamilyIsAvailable
 * and ResolvedFamily read QFont's substitution table and so give the intended answer once
 * SetUpFonts has run.
 */
#include "fonts/fontsetup.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>

namespace numerelle::report {

namespace {

const QString kHeiti = QStringLiteral("黑体");
const QString kSongti = QStringLiteral("宋体");

// Noto CJK comes last: its PDF text maps some ideographs to radical code points.
const QStringList &heitiFaces()
{
    static const QStringList faces{QStringLiteral("WenQuanYi Zen Hei Mono"),
                                   QStringLiteral("Noto Sans Mono CJK SC"),
                                   QStringLiteral("Noto Sans CJK SC")};
    return faces;
}

const QStringList &songtiFaces()
{
    static const QStringList faces{QStringLiteral("AR PL UMing CN"),
                                   QStringLiteral("Noto Serif CJK SC")};
    return faces;
}

const QStringList &latinSansFaces()
{
    static const QStringList faces{QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                                   QStringLiteral("DejaVu Sans")};
    return faces;
}

// QFontDatabase::hasFamily asks fontconfig for the name's aliases each time;
// the set-up asks about the same faces for several families.
class FamilyCheck
{
public:
    // A negative answer is stored too, so a missing face is asked about once per FamilyCheck.
    bool has(const QString &family)
    {
        const auto known = m_answers.constFind(family);
        if (known != m_answers.constEnd())
            return *known;
        const bool has = QFontDatabase::hasFamily(family);
        m_answers.insert(family, has);
        return has;
    }

private:
    QHash<QString, bool> m_answers;
};

// Keeps the order of faces, which is the order of preference QFont follows.
QStringList installedOnly(const QStringList &faces, FamilyCheck &check)
{
    QStringList installed;
    for (const QString &face : faces)
        if (check.has(face))
            installed << face;
    return installed;
}

// The Chinese sans face that UI text and Latin fonts fall back to.
QString chineseSansFace(FamilyCheck &check)
{
    // Unlike heitiFaces, this puts the WenQuanYi face without "Mono" first, as nothing here needs
    // aligned columns.
    static const QStringList faces{QStringLiteral("WenQuanYi Zen Hei"),
                                   QStringLiteral("WenQuanYi Zen Hei Mono"),
                                   QStringLiteral("Noto Sans CJK SC")};
    for (const QString &face : faces)
        if (check.has(face))
            return face;
    return QString();
}

} // namespace

QStringList FontSubstitutesFor(const QString &family)
{
    // Chinese names must match exactly, Latin ones in any letter case. The lists are candidates,
    // installed or not.
    if (family == kHeiti || family.compare(QLatin1String("SimHei"), Qt::CaseInsensitive) == 0)
        return heitiFaces();
    if (family == kSongti || family.compare(QLatin1String("SimSun"), Qt::CaseInsensitive) == 0)
        return songtiFaces();
    if (family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0) {
        // Latin first; the Chinese face supplies the footer's ideographs.
        QStringList faces = latinSansFaces();
        faces << heitiFaces();
        return faces;
    }
    return {};
}

void SetUpFonts()
{
    static const QStringList families{kHeiti, kSongti, QStringLiteral("SimHei"),
                                      QStringLiteral("SimSun"), QStringLiteral("Arial")};
    FamilyCheck check;
    for (const QString &family : families) {
        if (check.has(family))
            continue;
        const QStringList substitutes = installedOnly(FontSubstitutesFor(family), check);
        if (!substitutes.isEmpty()) {
            // insertSubstitutions appends to an existing list, so older entries would otherwise
            // stay ahead of these. With no substitute installed, the old list is left alone.
            QFont::removeSubstitutions(family);
            QFont::insertSubstitutions(family, substitutes);
        }
    }

    const QString chinese = chineseSansFace(check);
    if (!chinese.isEmpty()) {
        QFont font = QGuiApplication::font();
        QStringList list = font.families();
        if (list.isEmpty())
            list << font.family();
        // Appended last, so the faces already chosen still draw the characters they have.
        if (!list.contains(chinese))
            list << chinese;
        font.setFamilies(list);
        QGuiApplication::setFont(font);
    }
}

bool FamilyIsAvailable(const QString &family)
{
    // The substitutes are not checked again here: SetUpFonts registers installed faces only.
    return !family.isEmpty() && (QFontDatabase::hasFamily(family) || !QFont::substitutes(family).isEmpty());
}

QString ResolvedFamily(const QString &family)
{
    return QFontInfo(QFont(family)).family();
}

} // namespace numerelle::report
