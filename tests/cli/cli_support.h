#pragma once

#include "../common/programs.h"

#include "core/advancedbatch.h"
#include "core/questionlist.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <string>

namespace numerelle::clitest {

using testcommon::ProcessResult;
using testcommon::ReadAll;
using testcommon::ReaderOutput;
using testcommon::RunProgram;
using testcommon::WriteAll;

// Runs the numerelle binary to its end; expects it to end on its own, not by
// a crash or the time limit.
ProcessResult Numerelle(const QStringList &arguments,
                        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// This environment without a display: no X11 and no Wayland.
QProcessEnvironment WithoutDisplay();

// A usage error: exit code 2, nothing on standard output and on standard
// error the one line "numerelle: " message.
void ExpectUsageError(const ProcessResult &run, const std::string &where, const QString &message);

// The list the batches make in-process for these settings and seed: what
// the command line should make of the same options.
QuestionList SimpleList(const std::map<int, QString> &counts, std::uint32_t seed, bool avoidDuplicates = true,
                        bool shuffle = true);
QuestionList AdvancedList(const AdvancedBatchSettings &settings, std::uint32_t seed);

// The list as the command line prints it: every line ended by "\n".
QByteArray Printed(const QuestionList &list);

// The manual page as it sits in the source tree.
QString ManualPage();

} // namespace numerelle::clitest
