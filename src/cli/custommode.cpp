/*
 * Counts the distinct exercises of each custom rule on its own, in the order the rules were given,
 * and joins the counts into tab-separated lines.
 */
#include "custommode.h"

#include "displaytext.h"
#include "options.h"

#include "core/customcount.h"
#include "core/customrule.h"
#include "core/customspace.h"

#include <QCoreApplication>

namespace numerelle::cli {

QString CustomCountLines(const CommandLineOptions &options)
{
    QString text;
    for (const QString &rule : options.customRules) {
        const CustomCount count = SharedCustomCount(CustomSpace(ParseCustomRule(rule)));
        // Format f with 0 decimals never gives an exponent: 1234567 prints as 1234567.
        const QString number = QString::number(count.value, 'f', 0);
        text += (count.estimate ? QCoreApplication::translate("CommandLine", "约 %1").arg(number) : number)
            + QLatin1Char('\t') + EscapedForLine(rule) + QLatin1Char('\n');
    }
    return text;
}

} // namespace numerelle::cli
