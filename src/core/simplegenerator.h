#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace numerelle {

class RandomSource;

// count questions of one exercise type, separated by CR LF, without a break at
// either end; the empty text for count <= 0 or a type outside 1 .. 16.
// With avoidDuplicates, the first questions up to the type's duplicate
// threshold are all different; later ones may repeat. Draws from random.
QString GenerateSimpleQuestions(int count, int type, bool avoidDuplicates, RandomSource &random);

// Asked every few tens of thousands of attempts with the number of questions
// made so far; answering false abandons the call.
using GenerationCheck = std::function<bool(int made)>;

// As above, but nullopt when check asked to stop.
std::optional<QString> GenerateSimpleQuestions(int count, int type, bool avoidDuplicates, RandomSource &random,
                                               const GenerationCheck &check);

} // namespace numerelle
