/*
 * Turns the text of a question rule, such as "n=10 form=a+b a=1..9", into a CustomRule and writes
 * a rule back as text. ParseCustomRule splits the text at whitespace into key=value items and
 * hands the values to small readers, which raise a UserError quoting the item. The form goes
 * through FormParser, which reports a reason instead of throwing, so that ParseCustomForm can
 * answer a bad form with nullopt. Checks that involve several items wait until the loop has read
 * them all, so items may come in free order. CustomRuleText writes them in one fixed order.
 */
#include "customrule.h"

#include "error.h"
#include "questionsigns.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

namespace numerelle {

namespace {

// Recursive descent over a form: expression := term {(+|-) term},
// term := factor {(*|/) factor}, factor := letter | ( expression ).
class FormParser
{
public:
    // Keeps a reference, not a copy: the string has to outlive the parser.
    explicit FormParser(const QString &text) : m_text(text) {}

    // False, with the reason, when the text is no form.
    bool parse(CustomForm &form, QString &reason)
    {
        m_form = &form;
        int slot = -1;
        if (!expression(slot, reason))
            return false;
        // expression() stops without an error at the first character it cannot continue with, so
        // leftovers are caught here. In "a+b)" it stops at the parenthesis, which no open one
        // matches.
        if (m_at < m_text.size()) {
            reason = m_text[m_at] == u')' ? QCoreApplication::translate("CustomQuestions", "右括号多了")
                                          : QCoreApplication::translate("CustomQuestions", "“%1”处不能接着写").arg(ShortenedRuleText(m_text.mid(m_at)));
            return false;
        }
        // "a" or "(a)" fits the grammar but has no step. Past this check a form has two operands
        // and therefore at least one step.
        if (form.operands < 2) {
            reason = QCoreApplication::translate("CustomQuestions", "至少要有 a 和 b 两个数");
            return false;
        }
        return true;
    }

private:
    // Gives 0 for a character that is no operator, which ends the loops in expression() and
    // term(). The typographic signs map to * and /, so a form gets the same text whichever way it
    // was typed.
    static char Operator(QChar c)
    {
        switch (c.unicode()) {
        case u'+': return '+';
        case u'-': return '-';
        case u'*': case kTimesSign: return '*';
        case u'/': case kDivideSign: return '/';
        default: return 0;
        }
    }

    // On success slot names the value of what was read: an operand's index, or kMaxCustomOperands
    // plus the index of a step. Feeding each result back in as the next left side makes the
    // operators left-associative: a-b-c becomes (a-b), then that result minus c.
    bool expression(int &slot, QString &reason)
    {
        if (!term(slot, reason))
            return false;
        while (m_at < m_text.size()) {
            const char op = Operator(m_text[m_at]);
            if (op != '+' && op != '-')
                break;
            ++m_at;
            m_form->text += QLatin1Char(op);
            int right = -1;
            if (!term(right, reason))
                return false;
            slot = addStep(op, slot, right);
        }
        return true;
    }

    // Works like expression() one level down, which gives * and / their precedence. For a+b*c the
    // term b*c is read whole before expression() adds its own step, so the steps are {*, 1, 2} and
    // then {+, 0, kMaxCustomOperands}.
    bool term(int &slot, QString &reason)
    {
        if (!factor(slot, reason))
            return false;
        while (m_at < m_text.size()) {
            const char op = Operator(m_text[m_at]);
            if (op != '*' && op != '/')
                break;
            ++m_at;
            m_form->text += QLatin1Char(op);
            int right = -1;
            if (!factor(right, reason))
                return false;
            slot = addStep(op, slot, right);
        }
        return true;
    }

    bool factor(int &slot, QString &reason)
    {
        if (m_at >= m_text.size()) {
            reason = QCoreApplication::translate("CustomQuestions", "算式不完整");
            return false;
        }
        const QChar c = m_text[m_at];
        if (c == u'(') {
            // Bounds the recursion, since each parenthesis re-enters expression(). The test comes
            // before the increment, so exactly kMaxFormNesting levels are accepted.
            if (m_depth == kMaxFormNesting) {
                reason = QCoreApplication::translate("CustomQuestions", "括号嵌套太深 (最多 %1 层)").arg(kMaxFormNesting);
                return false;
            }
            ++m_at;
            m_form->text += QLatin1Char('(');
            ++m_depth;
            const bool read = expression(slot, reason);
            // Lowered again on leaving, so that the limit applies to nesting and not to the number
            // of parentheses: (a+b)*(c-d) never gets deeper than 1.
            --m_depth;
            if (!read)
                return false;
            if (m_at >= m_text.size() || m_text[m_at] != u')') {
                reason = QCoreApplication::translate("CustomQuestions", "缺少右括号");
                return false;
            }
            ++m_at;
            m_form->text += QLatin1Char(')');
            return true;
        }
        if (c >= u'a' && c <= u'z') {
            const int letter = c.unicode() - u'a';
            // The letter has to be the next unused one, which enforces both order and single use.
            // In "b+a" the first letter has index 1 while no operand has been read yet, so it is
            // refused; so is the second a of "a+a".
            if (letter >= kMaxCustomOperands || letter != m_form->operands) {
                reason = QCoreApplication::translate("CustomQuestions", "字母须为 a、b、c、d, 依次各用一次");
                return false;
            }
            ++m_at;
            m_form->text += c;
            slot = m_form->operands++;
            return true;
        }
        reason = QCoreApplication::translate("CustomQuestions", "“%1”处应是字母或左括号").arg(ShortenedRuleText(m_text.mid(m_at)));
        return false;
    }

    // Both sides have been read by now, so a step refers only to operands and to steps before it.
    // Running the steps from first to last therefore finds every input ready.
    int addStep(char op, int left, int right)
    {
        m_form->steps.push_back({op, left, right});
        return kMaxCustomOperands + int(m_form->steps.size()) - 1;
    }

    const QString &m_text;
    qsizetype m_at = 0;
    int m_depth = 0; // parentheses open around m_at
    CustomForm *m_form = nullptr;
};

// Clears the form first, as the parser appends to its text and steps. After a failure the form
// holds whatever had been read up to that point and must not be used.
bool ParseFormText(const QString &text, CustomForm &form, QString &reason)
{
    form = CustomForm();
    return FormParser(text).parse(form, reason);
}

// Being noreturn lets the callers use an optional right after its check and end a function with
// this call instead of a return.
[[noreturn]] void Wrong(const QString &item, const QString &reason)
{
    throw UserError(QCoreApplication::translate("CustomQuestions", "规则项 “%1” 有误: %2").arg(ShortenedRuleText(item), reason));
}

// Decimal digits only, at most maxDigits of them.
std::optional<std::uint64_t> ReadNumber(QStringView text, int maxDigits)
{
    // The length limit also rules out overflow: the largest one asked for here is 18 digits, which
    // fits in 64 bits. Leading zeros count towards it, so 0000010 fails with a limit of 6.
    if (text.isEmpty() || text.size() > maxDigits)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// 10-99, 10~99, 10到99 and their full-width spellings (NFKC folds those to
// ASCII; the wave dash 〜 of some input methods it leaves) are how teachers
// write 10..99.
QString RangeSpelling(QStringView value)
{
    QString text = value.toString().normalized(QString::NormalizationForm_KC);
    // A text that already has ".." is left as it is. Otherwise every separator is replaced, so
    // 1-2-3 becomes 1..2..3, whose upper end "2..3" ReadNumber then refuses.
    if (!text.contains(QLatin1String(".."))) {
        for (const char16_t separator : {u'-', u'~', u'\u301C', u'到'})
            text.replace(QChar(separator), QLatin1String(".."));
    }
    return text;
}

CustomRange ReadRange(const QString &item, QStringView written)
{
    // The views below point into this string, so it needs a name and has to live as long as they
    // do.
    const QString spelled = RangeSpelling(written);
    const QStringView value = spelled;
    const QString bounds = QCoreApplication::translate("CustomQuestions", "范围应写成 最小..最大 或 最小..最大/步长, 数在 0 到 %1 之间")
                               .arg(kMaxCustomOperand);
    CustomRange range;
    QStringView span = value;
    // The step is cut off first, so that only the span is left to read: 10..90/20 gives step 20
    // and the span 10..90. A step of 0 is refused.
    const qsizetype slash = value.indexOf(u'/');
    if (slash >= 0) {
        const auto step = ReadNumber(value.mid(slash + 1), 6);
        if (!step || *step == 0 || *step > std::uint64_t(kMaxCustomOperand))
            Wrong(item, QCoreApplication::translate("CustomQuestions", "步长应是 1 到 %1 之间的整数").arg(kMaxCustomOperand));
        range.step = int(*step);
        span = value.left(slash);
    } else {
        range.step = 1;
    }
    const qsizetype dots = span.indexOf(QLatin1String(".."));
    // A single number stands for both ends: 7 is read as 7..7.
    const auto min = ReadNumber(dots < 0 ? span : span.left(dots), 6);
    const auto max = dots < 0 ? min : ReadNumber(span.mid(dots + 2), 6);
    if (!min || !max || *min > std::uint64_t(kMaxCustomOperand) || *max > std::uint64_t(kMaxCustomOperand))
        Wrong(item, bounds);
    if (*min > *max)
        Wrong(item, QCoreApplication::translate("CustomQuestions", "最小值大于最大值"));
    range.min = int(*min);
    range.max = int(*max);
    return range;
}

// Answers can reach 20 digits (four factors of 99999); an end beyond 18
// digits would bound nothing that a teacher asks for.
void ReadAnswerRange(const QString &item, QStringView written, CustomRule &rule)
{
    const QString spelled = RangeSpelling(written);
    const QStringView value = spelled;
    const QString form = QCoreApplication::translate("CustomQuestions", "应写成 最小..最大, 两端可省略一端 (如 0..100、..100、10..)");
    const qsizetype dots = value.indexOf(QLatin1String(".."));
    // Without dots both ends are the same number, so answer=24 asks for exactly 24. An empty value
    // or a bare ".." leaves both empty and is refused.
    QStringView low = dots < 0 ? value : value.left(dots);
    QStringView high = dots < 0 ? value : value.mid(dots + 2);
    if (low.isEmpty() && high.isEmpty())
        Wrong(item, form);
    // An omitted lower end means 0; an omitted upper end stays unset, which is different from any
    // number.
    std::uint64_t min = 0;
    std::optional<std::uint64_t> max;
    if (!low.isEmpty()) {
        const auto number = ReadNumber(low, 18);
        if (!number)
            Wrong(item, form);
        min = *number;
    }
    if (!high.isEmpty()) {
        max = ReadNumber(high, 18);
        if (!max)
            Wrong(item, form);
        if (*max < min)
            Wrong(item, QCoreApplication::translate("CustomQuestions", "最小值大于最大值"));
    }
    rule.answerMin = min;
    rule.answerMax = max;
}

CustomCondition ReadCondition(const QString &item, QStringView value)
{
    if (value == QLatin1String("must"))
        return CustomCondition::Must;
    if (value == QLatin1String("never"))
        return CustomCondition::Never;
    if (value == QLatin1String("any"))
        return CustomCondition::Any;
    Wrong(item, QCoreApplication::translate("CustomQuestions", "应是 must、never 或 any"));
}

// Carry and borrow also know "at least one step".
CustomCondition ReadStepCondition(const QString &item, QStringView value)
{
    if (value == QLatin1String("some"))
        return CustomCondition::Some;
    // The words are tested here rather than left to ReadCondition, whose message would not offer
    // "some".
    if (value == QLatin1String("must") || value == QLatin1String("never") || value == QLatin1String("any"))
        return ReadCondition(item, value);
    Wrong(item, QCoreApplication::translate("CustomQuestions", "应是 must、some、never 或 any"));
}

// The words have to stay those that the readers above accept, or a text from CustomRuleText could
// not be parsed again. The same goes for BlankName.
const char *ConditionName(CustomCondition condition)
{
    switch (condition) {
    case CustomCondition::Must: return "must";
    case CustomCondition::Never: return "never";
    case CustomCondition::Some: return "some";
    case CustomCondition::Any: break;
    }
    return "any";
}

const char *BlankName(CustomBlank blank)
{
    switch (blank) {
    case CustomBlank::Operand: return "operand";
    case CustomBlank::Mixed: return "mixed";
    case CustomBlank::Compare: return "compare";
    case CustomBlank::Answer: break;
    }
    return "answer";
}

bool HasOperator(const CustomForm &form, char op)
{
    for (const CustomStep &step : form.steps) {
        if (step.op == op)
            return true;
    }
    return false;
}

// A range typed as a single number comes back with two ends, 7 as 7..7, and a step of 1 is left
// out. Equal ranges thus get equal texts however they were typed.
QString RangeText(const CustomRange &range)
{
    QString text = QStringLiteral("%1..%2").arg(range.min).arg(range.max);
    if (range.step != 1)
        text += QStringLiteral("/%1").arg(range.step);
    return text;
}

} // namespace

bool CustomRule::remainderForm() const
{
    // "any" counts as well as "must". With a single step the form has just two operands, so this
    // is a/b, with or without parentheses.
    return remainder != CustomCondition::Never && form.steps.size() == 1 && form.steps[0].op == '/';
}

// A message quotes no more of a long text than a teacher reads.
QString ShortenedRuleText(const QString &text)
{
    constexpr qsizetype kShown = 40;
    if (text.size() <= kShown)
        return text;
    // If the 40th character is the first half of a surrogate pair, the cut moves one back to 39,
    // as keeping half a pair would leave an invalid character before the ellipsis.
    const qsizetype cut = text[kShown - 1].isHighSurrogate() ? kShown - 1 : kShown;
    return text.left(cut) + QChar(u'\u2026');
}

std::optional<CustomForm> ParseCustomForm(const QString &text)
{
    CustomForm form;
    QString reason;
    if (!ParseFormText(text, form, reason))
        return std::nullopt;
    return form;
}

CustomRule ParseCustomRule(const QString &text)
{
    CustomRule rule;
    QString items[kMaxCustomOperands]; // the range items, to name when the form lacks the letter
    QString carryItem, borrowItem, remainderItem, blankItem;
    QStringList seen;
    bool haveForm = false;

    // Whitespace separates items even inside a form: "form=a + b" is refused at its first item,
    // form=a, for having only one operand.
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString &item : parts) {
        const qsizetype equals = item.indexOf(u'=');
        // Covers a missing sign (-1) as well as an empty key (0).
        if (equals <= 0)
            Wrong(item, QCoreApplication::translate("CustomQuestions", "应写成 键=值"));
        const QString key = item.left(equals);
        const QStringView value = QStringView(item).mid(equals + 1);
        if (seen.contains(key))
            Wrong(item, QCoreApplication::translate("CustomQuestions", "%1 重复出现").arg(key));
        seen.append(key);

        if (key == QLatin1String("n")) {
            const auto count = ReadNumber(value, 7);
            if (!count || *count > std::uint64_t(kMaxCustomCount))
                Wrong(item, QCoreApplication::translate("CustomQuestions", "题数应是 0 到 %1 之间的整数").arg(kMaxCustomCount));
            rule.count = int(*count);
        } else if (key == QLatin1String("form")) {
            QString reason;
            // The temporary string lives until the call returns, which is as long as the parser
            // refers to it.
            if (!ParseFormText(value.toString(), rule.form, reason))
                Wrong(item, reason);
            haveForm = true;
        } else if (key.size() == 1 && key[0] >= u'a' && key[0] < QChar(u'a' + kMaxCustomOperands)) {
            const int letter = key[0].unicode() - u'a';
            rule.ranges[letter] = ReadRange(item, value);
            // Whether the form has this letter may not be known yet, so the item is kept for the
            // check after the loop.
            items[letter] = item;
        } else if (key == QLatin1String("answer")) {
            ReadAnswerRange(item, value, rule);
        } else if (key == QLatin1String("carry")) {
            rule.carry = ReadStepCondition(item, value);
            carryItem = item;
        } else if (key == QLatin1String("borrow")) {
            rule.borrow = ReadStepCondition(item, value);
            borrowItem = item;
        } else if (key == QLatin1String("remainder")) {
            rule.remainder = ReadCondition(item, value);
            remainderItem = item;
        } else if (key == QLatin1String("trivial")) {
            if (value == QLatin1String("yes"))
                rule.trivial = true;
            else if (value == QLatin1String("no"))
                rule.trivial = false;
            else
                Wrong(item, QCoreApplication::translate("CustomQuestions", "应是 yes 或 no"));
        } else if (key == QLatin1String("blank")) {
            if (value == QLatin1String("answer"))
                rule.blank = CustomBlank::Answer;
            else if (value == QLatin1String("operand"))
                rule.blank = CustomBlank::Operand;
            else if (value == QLatin1String("mixed"))
                rule.blank = CustomBlank::Mixed;
            else if (value == QLatin1String("compare"))
                rule.blank = CustomBlank::Compare;
            else
                Wrong(item, QCoreApplication::translate("CustomQuestions", "应是 answer、operand、mixed 或 compare"));
            blankItem = item;
        } else {
            Wrong(item, QCoreApplication::translate("CustomQuestions", "没有 %1 这一项 (可用: n form a b c d answer carry borrow remainder trivial blank)")
                            .arg(key));
        }
    }

    if (!haveForm)
        throw UserError(QCoreApplication::translate("CustomQuestions", "规则缺少算式 (如 form=a+b)"));
    // The form uses the first letters without gaps, so the rest are surplus. With form=a+b an item
    // c=1..9 is refused here, while a letter of the form without an item keeps its default range.
    for (int letter = rule.form.operands; letter < kMaxCustomOperands; ++letter) {
        if (!items[letter].isEmpty())
            Wrong(items[letter], QCoreApplication::translate("CustomQuestions", "算式 %1 中没有 %2").arg(rule.form.text, QChar(u'a' + letter)));
    }
    // A condition on steps the form does not have would silently mean nothing.
    if (!carryItem.isEmpty() && rule.carry != CustomCondition::Any && !HasOperator(rule.form, '+'))
        Wrong(carryItem, QCoreApplication::translate("CustomQuestions", "算式 %1 中没有加法").arg(rule.form.text));
    if (!borrowItem.isEmpty() && rule.borrow != CustomCondition::Any && !HasOperator(rule.form, '-'))
        Wrong(borrowItem, QCoreApplication::translate("CustomQuestions", "算式 %1 中没有减法").arg(rule.form.text));
    // Stricter than the two checks above: remainder=any is refused too when the form is not a/b,
    // while carry=any passes without an addition.
    if (rule.remainder != CustomCondition::Never && !rule.remainderForm())
        Wrong(remainderItem, QCoreApplication::translate("CustomQuestions", "只有算式 a/b 可以有余数"));
    // A comparison of a/b is still possible with remainder=never, for which remainderForm() is
    // false.
    if (rule.blank == CustomBlank::Compare && rule.remainderForm())
        Wrong(blankItem, QCoreApplication::translate("CustomQuestions", "比较题不能带余数"));
    return rule;
}

// SharedCustomCount uses this text, with n set to 0, as the key of its kept counts. A new field
// that affects which questions a rule allows has to be written here too, or two different rules
// would share one count.
QString CustomRuleText(const CustomRule &rule)
{
    QStringList items;
    items << QStringLiteral("n=%1").arg(rule.count) << QStringLiteral("form=") + rule.form.text;
    for (int letter = 0; letter < rule.form.operands; ++letter)
        items << QStringLiteral("%1=").arg(QChar(u'a' + letter)) + RangeText(rule.ranges[letter]);
    // A lower end of 0 is the same as none, so 0..100 is written as ..100, and a range open at
    // both ends gets no item.
    if (rule.answerMin != 0 || rule.answerMax) {
        QString answer = QStringLiteral("answer=");
        if (rule.answerMin != 0)
            answer += QString::number(rule.answerMin);
        answer += QLatin1String("..");
        if (rule.answerMax)
            answer += QString::number(*rule.answerMax);
        items << answer;
    }
    if (rule.carry != CustomCondition::Any)
        items << QStringLiteral("carry=") + QLatin1String(ConditionName(rule.carry));
    if (rule.borrow != CustomCondition::Any)
        items << QStringLiteral("borrow=") + QLatin1String(ConditionName(rule.borrow));
    if (rule.remainder != CustomCondition::Never)
        items << QStringLiteral("remainder=") + QLatin1String(ConditionName(rule.remainder));
    if (!rule.trivial)
        items << QStringLiteral("trivial=no");
    if (rule.blank != CustomBlank::Answer)
        items << QStringLiteral("blank=") + QLatin1String(BlankName(rule.blank));
    return items.join(u' ');
}

} // namespace numerelle
