#pragma once

#include <QString>

namespace numerelle {

// count questions of one exercise type, separated by CR LF, without a break at
// either end; the empty text for count <= 0 or a type outside 1 .. 16.
QString GenerateSimpleQuestions(int count, int type, bool avoidDuplicates);

} // namespace numerelle
