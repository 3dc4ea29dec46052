/*
 * Pins down the text syntax of custom rules from both sides: what ParseCustomRule accepts and what
 * it refuses. Accepted text is parsed and then either written back with CustomRuleText, to compare
 * spellings, or inspected as the list of steps the form breaks into. Refused text has to raise a
 * UserError whose message points at the faulty item. The tests share no state, and the tables hold
 * UTF-8 literals that are converted to QString before parsing.
 */
#include "core/customrule.h"
#include "core/error.h"

#include <gtest/gtest.h>

using namespace numerelle;

namespace {

// The canonical text has a fixed order: n, form, operand ranges in letter order, answer, carry,
// borrow, remainder, trivial, blank. n and the ranges are written even when left out of the input,
// as n=0 and 1..9, while borrow=any, trivial=yes and a step of /1 disappear. A single value
// becomes a range, so d=5 gives d=5..5.
TEST(CustomRule, CanonicalText)
{
    const struct {
        const char *text;
        const char *canonical;
    } cases[] = {
        {"form=a+b", "n=0 form=a+b a=1..9 b=1..9"},
        {"  carry=must\tform=a+b n=20 b=10..99 a=10..99  answer=..100 ",
         "n=20 form=a+b a=10..99 b=10..99 answer=..100 carry=must"},
        {"form=(a+b)×c÷d a=10..90/10 d=5 answer=3.. trivial=no blank=compare",
         "n=0 form=(a+b)*c/d a=10..90/10 b=1..9 c=1..9 d=5..5 answer=3.. trivial=no blank=compare"},
        {"form=a/b remainder=must blank=mixed borrow=any trivial=yes answer=2..7",
         "n=0 form=a/b a=1..9 b=1..9 answer=2..7 remainder=must blank=mixed"},
        {"form=a-b-c borrow=never a=0..99999/1 blank=operand",
         "n=0 form=a-b-c a=0..99999 b=1..9 c=1..9 borrow=never blank=operand"},
        {"form=a+b-c carry=some borrow=some", "n=0 form=a+b-c a=1..9 b=1..9 c=1..9 carry=some borrow=some"},
        // Ranges as teachers write them.
        {"form=a+b+c+d a=10-99 b=10~99 c=10到90/10 d=１０～９９", "n=0 form=a+b+c+d a=10..99 b=10..99 c=10..90/10 d=10..99"},
        {"form=a*b a=２－９ b=1〜9 answer=到１００", "n=0 form=a*b a=2..9 b=1..9 answer=..100"},
        {"form=a-b a=0..20／５ answer=3~", "n=0 form=a-b a=0..20/5 b=1..9 answer=3.."},
    };
    for (const auto &c : cases) {
        const CustomRule rule = ParseCustomRule(QString::fromUtf8(c.text));
        EXPECT_EQ(CustomRuleText(rule), QString::fromUtf8(c.canonical)) << c.text;
        // Canonical text must parse again and come out unchanged; the check above alone would pass
        // even if the parser rejected its own output form.
        EXPECT_EQ(CustomRuleText(ParseCustomRule(CustomRuleText(rule))), CustomRuleText(rule)) << c.text;
    }
}

TEST(CustomRule, StepsFollowPrecedenceAndParentheses)
{
    const CustomRule rule = ParseCustomRule(QStringLiteral("form=a*b+c*d"));
    // Fatal on purpose: the indexing below would run past the end if there were fewer steps.
    ASSERT_EQ(rule.form.steps.size(), 3u);
    EXPECT_EQ(rule.form.steps[0].op, '*');
    EXPECT_EQ(rule.form.steps[1].op, '*');
    EXPECT_EQ(rule.form.steps[2].op, '+');
    // An operand number below kMaxCustomOperands picks a letter (0 is a, 1 is b);
    // kMaxCustomOperands + i picks the result of step i. The sum therefore adds the results of
    // steps 0 and 1, the two products.
    EXPECT_EQ(rule.form.steps[2].left, kMaxCustomOperands);
    EXPECT_EQ(rule.form.steps[2].right, kMaxCustomOperands + 1);

    const CustomRule grouped = ParseCustomRule(QStringLiteral("form=a-(b-c)"));
    ASSERT_EQ(grouped.form.steps.size(), 2u);
    EXPECT_EQ(grouped.form.steps[0].left, 1); // b - c first
    EXPECT_EQ(grouped.form.steps[1].right, kMaxCustomOperands);
    EXPECT_TRUE(ParseCustomRule(QStringLiteral("form=a/b remainder=any")).remainderForm());
    EXPECT_FALSE(ParseCustomRule(QStringLiteral("form=a/b")).remainderForm());
}

// The item is quoted as typed. Some are wrong only in context: c=1..5 when the form has no c,
// carry=must without an addition, or a second n, where the later one is named. Spaces separate
// items, so "a+b + c" fails on the lone "+". With no form at all, the message need only mention
// "form".
TEST(CustomRule, MalformedRuleNamesTheItem)
{
    const struct {
        const char *text;
        const char *named; // must appear in the message
    } cases[] = {
        {"form=a+b a=9..1", "“a=9..1”"},
        {"form=a+b a=1..100000", "“a=1..100000”"},
        {"form=a+b b=1..9/0", "“b=1..9/0”"},
        {"form=a+b b=x..9", "“b=x..9”"},
        {"form=a+c", "“form=a+c”"},
        {"form=b+a", "“form=b+a”"},
        {"form=a", "“form=a”"},
        {"form=a+b+c+d+e", "“form=a+b+c+d+e”"},
        {"form=(a+b", "“form=(a+b”"},
        {"form=a+b)", "“form=a+b)”"},
        {"form=a%b", "“form=a%b”"},
        {"form=", "“form=”"},
        {"form=a+b c=1..5", "“c=1..5”"},
        {"form=a+b e=1..5", "“e=1..5”"},
        {"form=a+b n=1000001", "“n=1000001”"},
        {"form=a+b n=-1", "“n=-1”"},
        {"form=a+b n=5 n=6", "“n=6”"},
        {"form=a+b carry=maybe", "“carry=maybe”"},
        {"form=a/b remainder=some", "“remainder=some”"},
        {"form=a+b a=10-99-5", "“a=10-99-5”"},
        {"form=a+b a=10到", "“a=10到”"},
        {"form=a+b a=10--99", "“a=10--99”"},
        {"form=a+b answer=~", "“answer=~”"},
        {"form=a-b carry=must", "“carry=must”"},
        {"form=a+b borrow=never", "“borrow=never”"},
        {"form=a+b remainder=must", "“remainder=must”"},
        {"form=a/b+c remainder=any", "“remainder=any”"},
        {"form=a/b remainder=any blank=compare", "“blank=compare”"},
        {"form=a+b blank=both", "“blank=both”"},
        {"form=a+b trivial=0", "“trivial=0”"},
        {"form=a+b answer=..", "“answer=..”"},
        {"form=a+b answer=9..3", "“answer=9..3”"},
        {"form=a+b + c", "“+”"},
        {"form=a+b colour=red", "“colour=red”"},
        {"n=5 a=1..9", "form"},
        {"", "form"},
    };
    for (const auto &c : cases) {
        try {
            ParseCustomRule(QString::fromUtf8(c.text));
            // Non-fatal, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const UserError &error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.named)))
                << c.text << " -> " << error.message().toStdString();
        }
    }
}

// However deep the parentheses, the parser gives an answer: within the limit
// the form, beyond it a refusal that names the limit and quotes the item short.
TEST(CustomRule, NestingIsBoundedAndRefusedBeyondTheLimit)
{
    const auto nested = [](int depth) {
        return QStringLiteral("form=") + QString(depth, u'(') + QStringLiteral("a+b") + QString(depth, u')');
    };
    // Parentheses add no steps of their own, so the deepest allowed form still has just the one
    // addition.
    const CustomRule deepest = ParseCustomRule(nested(kMaxFormNesting));
    EXPECT_EQ(deepest.form.steps.size(), 1u);
    EXPECT_FALSE(ParseCustomForm(nested(kMaxFormNesting + 1)));
    // ParseCustomForm reports refusal through its return value, where ParseCustomRule throws. At
    // this depth, unbounded recursion could exhaust the stack.
    EXPECT_FALSE(ParseCustomForm(QString(25000, u'(') + QStringLiteral("a+b") + QString(25000, u')')));
    for (const int depth : {kMaxFormNesting + 1, 25000}) {
        try {
            ParseCustomRule(nested(depth));
            ADD_FAILURE() << "accepted at depth " << depth;
        } catch (const UserError &error) {
            // Compared whole, unlike the table above. The quote stops after 40 characters, "form="
            // plus 35 parentheses, so both depths give the same message. The 100 is spelled out
            // here and must change along with kMaxFormNesting.
            EXPECT_EQ(error.message(), QStringLiteral("规则项 “form=") + QString(35, u'(') + QStringLiteral("…” 有误: 括号嵌套太深 (最多 100 层)"))
                << depth;
        }
    }
}

} // namespace
