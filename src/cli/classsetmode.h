#pragma once

#include "worksheetfiles.h"

#include "core/sheetrecipe.h"
#include "core/questionlist.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace numerelle::cli {

struct CommandLineOptions;

// What the options ask to be drawn, apart from the seed.
SheetRecipe RecipeOf(const CommandLineOptions &options);

// The names of --roster's file, UTF-8 or else GBK (a note on standard error
// says when GBK). Raises UserError when it cannot be read, is neither, holds
// no name or more than a set takes.
QStringList ReadRosterFile(const QString &path);

// One sheet of a set, or the one sheet of --code / --print-code.
struct SetSheet
{
    QuestionList list;
    std::uint32_t seed = 0;
    QString name;
    QString code;
};

// The file of variant `number` (from 1) of `count`: {name} becomes the
// name, with the characters a file name cannot hold replaced, and {n} the
// number with leading zeros to the width of `count`.
QString VariantFileName(const QString &pattern, const QString &name, int number, int count);

} // namespace numerelle::cli
