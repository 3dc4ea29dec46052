/*
 * Turns raw argument bytes into text without losing the ones that are not UTF-8, and finds or
 * displays those bytes later. DecodeArgument walks the input, taking valid sequences whole and
 * mapping other bytes to lone low surrogates; the remaining functions recognise these marks by the
 * same rule and subtract the same base.
 */
#include "argumentbytes.h"

#include <cstring>

namespace numerelle::cli {

namespace {

// ASCII bytes are always valid, so marks run from U+DC80 to U+DCFF; byte 0xE9 becomes U+DCE9.
constexpr char16_t kEscapeBase = 0xDC00;

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at `p` (at most `left` bytes), 0 when
// there is none: no overlong forms, no surrogates, nothing above U+10FFFF.
int SequenceLength(const unsigned char *p, size_t left)
{
    const unsigned char lead = p[0];
    if (lead < 0x80)
        return 1;
    int length = 0;
    // Narrowed below for four lead bytes: E0 80 would be overlong, ED A0 a surrogate, F0 80
    // overlong, F4 90 beyond U+10FFFF.
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (left < size_t(length) || p[1] < low || p[1] > high)
        return 0;
    for (int i = 2; i < length; ++i)
        if (!IsContinuation(p[i]))
            return 0;
    return length;
}

bool IsEscapedByte(const QString &text, qsizetype i)
{
    const QChar ch = text.at(i);
    // A low surrogate after a high one belongs to an ordinary character, such as an emoji, and is
    // no mark.
    return ch.isLowSurrogate() && (i == 0 || !text.at(i - 1).isHighSurrogate());
}

} // namespace

QString DecodeArgument(const char *bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes);
    size_t left = std::strlen(bytes);
    QString text;
    text.reserve(qsizetype(left));
    while (left > 0) {
        if (const int length = SequenceLength(p, left)) {
            text += QString::fromUtf8(reinterpret_cast<const char *>(p), length);
            p += length;
            left -= size_t(length);
        } else {
            // Only one byte is consumed, so C3 28 yields a mark for C3 and then a plain "(".
            text += QChar(char16_t(kEscapeBase + *p));
            ++p;
            --left;
        }
    }
    return text;
}

bool HoldsUndecodableBytes(const QString &text)
{
    return FirstUndecodableByte(text).has_value();
}

std::optional<unsigned char> FirstUndecodableByte(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (IsEscapedByte(text, i))
            return static_cast<unsigned char>(text.at(i).unicode() - kEscapeBase);
    return std::nullopt;
}

QString ShowUndecodableBytes(const QString &text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsEscapedByte(text, i))
            shown += QStringLiteral("\\x")
                     + QString::number(text.at(i).unicode() - kEscapeBase, 16).rightJustified(2, u'0').toUpper();
        else
            shown += text.at(i);
    }
    return shown;
}

} // namespace numerelle::cli
