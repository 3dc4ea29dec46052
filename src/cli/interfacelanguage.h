#pragma once

#include <QString>

namespace numerelle::cli {

// Makes `language` ("zh" or "en") the language of the texts shown from now
// on; false, changing nothing, for one without a translation. Until the
// translations are in, only the choice is kept.
bool SelectInterfaceLanguage(const QString &language);

// The language last selected; "zh" until one is.
QString InterfaceLanguage();

} // namespace numerelle::cli
