/*
 * Keeps one interface language for the whole process in a function-local static, which changes
 * only to a code the setter accepts.
 */
#include "interfacelanguage.h"

namespace numerelle::cli {

namespace {
QString &Selected()
{
    static QString language = QStringLiteral("zh");
    return language;
}
} // namespace

bool SelectInterfaceLanguage(const QString &language)
{
    if (language != QLatin1String("zh") && language != QLatin1String("en"))
        return false;
    Selected() = language;
    return true;
}

QString InterfaceLanguage()
{
    return Selected();
}

} // namespace numerelle::cli
