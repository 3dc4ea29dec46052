#pragma once

#include "core/questionlist.h"
#include "worksheet/preparedpages.h"
#include "worksheet/worksheet.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace numerelle::report {

// What a sheet of a class set carries beyond a single sheet: the pupil's
// name after "姓名:" and the sheet code in the footer. Empty parts print
// nothing, so an empty stamp leaves the pages exactly as they were.
struct SheetStamp
{
    QString name;
    QString code;
    bool codeInHeader = false; // the key booklet: the code heads each variant's pages too
};

// "卷号:CODE".
QString SheetCodeText(const QString &code);

// Stamps every page of `pages`. A name too long for the header's blank is
// shortened with "…"; returns the name as printed.
QString StampPages(std::vector<PreparedPage> &pages, const SheetStamp &stamp);

// One variant of a set: its questions and its stamp.
struct SetVariant
{
    const QuestionList *list = nullptr;
    SheetStamp stamp;
};

struct SetRefreshResult
{
    std::vector<PreparedReport> variants; // each variant's pages, in order
    std::vector<int> questionPages;       // how many of each variant's pages come before its answer pages
    int questions = 0;
    int totalPages = 0;
    QString totalsText;                  // "V 份, 总题量: N 题, 总页数: P 页"
    LayoutFit fit;                       // the most any variant's layout stepped in
    QStringList shortenedNames;          // "name → printed" for every name shortened
};

// Refreshes the worksheet once for every variant, each exactly as a single
// sheet of its list, and stamps its pages. The worksheet's prepared pages are
// left as the last variant's; JoinPages makes the set's.
SetRefreshResult RefreshSet(Worksheet &worksheet, const std::vector<SetVariant> &variants,
                            const WorksheetSettings &settings, const RefreshProgress &progress = {});

// The variants' pages one after another, as one report.
PreparedReport JoinPages(std::vector<PreparedReport> variants);

// A set's variants as one report, the answer pages where `place` puts them:
// after each variant's questions, or all of them after every variant's
// questions, in the variants' order. `questionPages` as RefreshSet tells
// them. The pages themselves are the same either way.
PreparedReport JoinSetPages(std::vector<PreparedReport> variants, const std::vector<int> &questionPages,
                            AnswerPlace place);

// "V 份, 总题量: N 题, 总页数: P 页".
QString SetTotalsText(int variants, int questions, int totalPages);

} // namespace numerelle::report
