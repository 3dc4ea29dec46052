#include "custommode.h"

#include "displaytext.h"
#include "options.h"

#include "core/batchfinish.h"
#include "core/customcount.h"
#include "core/customrule.h"
#include "core/customdraw.h"
#include "core/error.h"
#include "core/questionlist.h"
#include "core/simplebatch.h"

#include <QCoreApplication>

namespace numerelle::cli {

namespace {

void AppendLines(QuestionList &to, const QuestionList &from)
{
    for (int i = 0; i < from.count(); ++i)
        to.append(from.storedText(i), QStringView(from.answer(i)));
}

} // namespace

BatchOutcome RunCustomMode(const CommandLineOptions &options, QuestionList &list)
{
    long long total = 0;
    for (const QString &rule : options.customRules)
        total += ParseCustomRule(rule).count;
    if (options.withSimple)
        for (const QString &count : options.simple.countTexts)
            total += count.toLongLong();
    if (total > kMaxBatchQuestions)
        throw UserError(QCoreApplication::translate("CommandLine", "题目总数超过上限(一次最多出 %1 道题)")
                            .arg(kMaxBatchQuestions));

    // Each part is drawn in order and left unshuffled; the whole is shuffled
    // and aligned once, as one batch would be.
    QuestionList simple;
    if (options.withSimple) {
        SimpleBatchSettings settings = options.simple;
        settings.avoidDuplicates = options.avoidDuplicates;
        settings.shuffle = false;
        RunSimpleBatch(simple, settings);
    }
    QuestionList custom;
    BatchOutcome outcome =
        RunCustomBatch(custom, {options.customRules, !options.avoidDuplicates, false});

    QuestionList fresh;
    fresh.reserve(simple.count() + custom.count(), 8);
    AppendLines(fresh, simple);
    AppendLines(fresh, custom);
    outcome.wanted += simple.count();
    outcome.produced += simple.count();
    FinishBatch(list, fresh, options.shuffle);
    return outcome;
}

QString CustomCountLines(const CommandLineOptions &options)
{
    QString text;
    for (const QString &rule : options.customRules) {
        const CustomCount count = CountCustomQuestions(ParseCustomRule(rule));
        const QString number = QString::number(count.value, 'f', 0);
        text += (count.estimate ? QCoreApplication::translate("CommandLine", "约 %1").arg(number) : number)
            + QLatin1Char('\t') + EscapedForLine(rule) + QLatin1Char('\n');
    }
    return text;
}

} // namespace numerelle::cli
