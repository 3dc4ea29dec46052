#pragma once

#include <QString>
#include <QStringList>

namespace numerelle::i18n {

// The texts are written in Chinese; every other language is a translation.
inline const QString kChinese = QStringLiteral("zh");
inline const QString kEnglish = QStringLiteral("en");

// The language of the interface for a list of preferred languages, most
// preferred first (as QLocale::uiLanguages() gives them): the first one with a
// translation, or Chinese when none has one.
QString InterfaceLanguageFor(const QStringList &uiLanguages);

// The language chosen from the system's preferred languages.
QString SystemInterfaceLanguage();

// Makes `lang` ("zh", "en", or a locale name such as "en_US") the language of
// every text shown from now on, Qt's own included. Works before the
// application object exists: the catalogues are then installed when it is
// made. Returns false, and changes nothing, for a language without a
// translation.
bool SelectInterfaceLanguage(const QString &lang);

// The language last selected; Chinese until one is.
QString InterfaceLanguage();

// `source`, marked for the catalogue with QT_TRANSLATE_NOOP, in the language
// selected, whether or not an application object exists: QCoreApplication::
// translate knows no catalogue before one does, nor while Qt is making it.
QString TranslatedText(const char *context, const char *source);

} // namespace numerelle::i18n
