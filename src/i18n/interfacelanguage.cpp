#include "i18n/interfacelanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace numerelle::i18n {

namespace {

// Kept apart from the application object so that a choice made before it
// exists, or outliving one, still holds for the next.
struct Catalogues
{
    QString language = kChinese;
    std::unique_ptr<QTranslator> ours;
    std::unique_ptr<QTranslator> qts;
    bool installWhenCreated = false;
};

Catalogues &State()
{
    static Catalogues catalogues;
    return catalogues;
}

// The language part of a name such as "en-US", "en_GB.UTF-8" or "zh-Hans-CN",
// or an empty text for a name without one ("C", "POSIX").
QString LanguageOf(const QString &name)
{
    const QLocale locale(name);
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return {};
    if (locale.language() == QLocale::Chinese)
        return kChinese;
    if (locale.language() == QLocale::English)
        return kEnglish;
    return QLocale::languageToCode(locale.language());
}

bool HasTranslation(const QString &language)
{
    return language == kChinese || language == kEnglish;
}

void InstallCatalogues()
{
    Catalogues &state = State();
    if (!QCoreApplication::instance())
        return;
    for (const auto *translator : {state.ours.get(), state.qts.get()})
        if (translator)
            QCoreApplication::installTranslator(const_cast<QTranslator *>(translator));
}

std::unique_ptr<QTranslator> Load(const QString &name, const QString &folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(name, folder))
        return nullptr;
    return translator;
}

} // namespace

QString InterfaceLanguageFor(const QStringList &uiLanguages)
{
    for (const QString &name : uiLanguages) {
        const QString language = LanguageOf(name);
        if (HasTranslation(language))
            return language;
    }
    return kChinese;
}

QString SystemInterfaceLanguage()
{
    // The C locale reports English among its languages, yet asks for none.
    if (QLocale::system().language() == QLocale::C)
        return kChinese;
    return InterfaceLanguageFor(QLocale::system().uiLanguages());
}

bool SelectInterfaceLanguage(const QString &lang)
{
    const QString language = LanguageOf(lang);
    if (!HasTranslation(language))
        return false;
    Catalogues &state = State();
    state.language = language;
    // Removed from the application as they are destroyed.
    state.ours.reset();
    state.qts.reset();
    if (language == kEnglish) {
        // Qt's own texts are English already.
        state.ours = Load(QStringLiteral("numerelle_en"), QStringLiteral(":/i18n"));
    } else {
        state.qts = Load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    if (!state.installWhenCreated) {
        // Runs now if the application exists, and again for every one made later.
        qAddPreRoutine(InstallCatalogues);
        state.installWhenCreated = true;
    } else {
        InstallCatalogues();
    }
    return true;
}

QString InterfaceLanguage()
{
    return State().language;
}

QString TranslatedText(const char *context, const char *source)
{
    if (const QTranslator *ours = State().ours.get()) {
        const QString translation = ours->translate(context, source);
        if (!translation.isEmpty())
            return translation;
    }
    return QString::fromUtf8(source);
}

} // namespace numerelle::i18n
