#pragma once

#include <QString>

#include <optional>

namespace numerelle::cli {

// An argument as the program receives it. Qt names files in UTF-8; a byte
// that is not part of valid UTF-8 becomes a lone low surrogate (U+DC80 plus
// the byte), which no valid text decodes to, so such an argument can be told
// apart from one that holds U+FFFD itself and is never taken for another name.
QString DecodeArgument(const char *bytes);

// Whether `text` holds bytes that DecodeArgument could not decode.
bool HoldsUndecodableBytes(const QString &text);

// The first byte that DecodeArgument could not decode, if any.
std::optional<unsigned char> FirstUndecodableByte(const QString &text);

// `text` for a message: the undecodable bytes written as \xHH.
QString ShowUndecodableBytes(const QString &text);

} // namespace numerelle::cli
