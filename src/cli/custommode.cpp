#include "custommode.h"

#include "displaytext.h"
#include "options.h"

#include "core/combinedbatch.h"
#include "core/customcount.h"
#include "core/customrule.h"
#include "core/customspace.h"

#include <QCoreApplication>

namespace numerelle::cli {

BatchOutcome RunCustomMode(const CommandLineOptions &options, QuestionList &list, RandomSource &random)
{
    SimpleBatchSettings simple; // no fixed types unless --simple is given too
    if (options.withSimple)
        simple = options.simple;
    simple.avoidDuplicates = options.avoidDuplicates;
    return RunCombinedBatch(list, simple, {options.customRules, !options.avoidDuplicates, options.shuffle}, random);
}

QString CustomCountLines(const CommandLineOptions &options)
{
    QString text;
    for (const QString &rule : options.customRules) {
        const CustomCount count = SharedCustomCount(CustomSpace(ParseCustomRule(rule)));
        const QString number = QString::number(count.value, 'f', 0);
        text += (count.estimate ? QCoreApplication::translate("CommandLine", "约 %1").arg(number) : number)
            + QLatin1Char('\t') + EscapedForLine(rule) + QLatin1Char('\n');
    }
    return text;
}

} // namespace numerelle::cli
