#pragma once

#include "batch.h"

#include <QString>

namespace numerelle {

class QuestionList;

struct AdvancedBatchSettings
{
    QString countText = QStringLiteral("0");
    int operators = 4;                 // 3 .. 100 in the dialog
    int pairs = 1;                     // 0 .. 100 in the dialog
    QString largestText = QStringLiteral("10");
    bool atLeastZero = true;
    bool atLeastOne = false;
    bool integerOnly = false;
    bool avoidDuplicates = true;
    bool shuffle = true;
};

// Fills the list with random four-operation questions whose answers pass the
// chosen tests. Errors raise UserError before the list is touched; a
// cancelled batch leaves the list as it was; a shortfall is reported in the
// outcome.
BatchOutcome RunAdvancedBatch(QuestionList &list, const AdvancedBatchSettings &settings,
                              const BatchProgress &progress = {});

} // namespace numerelle
