/*
 * Edits custom rules as a page of rows, one rule to a row. A row turns its widgets into rule text
 * and back; the core parses that text, so the row's own checks stay few. After each change a row
 * waits for a pause, then counts the different questions on a worker thread, one count at a time,
 * and drops results that a later change has outdated. The page keeps its rows in a vector and a
 * layout that must stay in the same order, and hands their texts out in that order.
 */
#include "ui/customrulespage.h"

#include "core/customcount.h"
#include "core/customrule.h"
#include "core/customdraw.h"
#include "core/customspace.h"
#include "core/error.h"

#include <algorithm>
#include <map>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QtConcurrent/QtConcurrentRun>

namespace numerelle::ui {

namespace {

// Only suggestions, since the box is editable; a new row starts with the first.
constexpr const char *kCommonForms[] = {"a+b", "a-b", "a*b", "a/b", "a+b+c", "a-b-c", "a+b-c", "a-b+c", "a*b+c", "(a+b)*c"};

// Item texts and the rule's value behind each, the default first.
struct Choice
{
    const char *label;
    const char *value;
};
// ruleText() leaves out a choice at index 0, so the first entry must be the value that the parser
// assumes when the key is missing.
constexpr Choice kConditions[] = {
    {QT_TRANSLATE_NOOP("numerelle::ui::CustomRuleRow", "任意"), "any"},
    {QT_TRANSLATE_NOOP("numerelle::ui::CustomRuleRow", "必须"), "must"},
    {QT_TRANSLATE_NOOP("numerelle::ui::CustomRuleRow", "至少一步"), "some"},
    {QT_TRANSLATE_NOOP("numerelle::ui::CustomRuleRow", "不许"), "never"}};
// Here "never" comes first, unlike in the conditions above, because remainders are excluded by
// default.
constexpr Choice kRemainders[] = {
    {QT_TRANSLATE_NOOP("numerelle::ui::CustomRuleRow", "不许"), "never"},
    {QT_TRANSLATE_NOOP("numerelle::ui::CustomRuleRow", "必须"), "must"},
    {QT_TRANSLATE_NOOP("numerelle::ui::CustomRuleRow", "任意"), "any"}};
constexpr Choice kBlanks[] = {
    {QT_TRANSLATE_NOOP("numerelle::ui::CustomRuleRow", "填答案"), "answer"},
    {QT_TRANSLATE_NOOP("numerelle::ui::CustomRuleRow", "填运算数"), "operand"},
    {QT_TRANSLATE_NOOP("numerelle::ui::CustomRuleRow", "混合"), "mixed"},
    {QT_TRANSLATE_NOOP("numerelle::ui::CustomRuleRow", "比大小"), "compare"}};

// Stores the rule's value as item data beside the translated label, so reading and finding a
// choice do not depend on the interface language.
template <std::size_t N>
QComboBox *ChoiceBox(const Choice (&choices)[N], const char *name, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (const Choice &c : choices)
        box->addItem(QCoreApplication::translate("numerelle::ui::CustomRuleRow", c.label), QString::fromLatin1(c.value));
    return box;
}

// A blank inside a range ("10 .. 99", "10 到 99") would split the rule's
// item in two; the range means the same without it.
QString WithoutBlanks(const QString &range)
{
    // Turns "10 .. 99" into "10..99".
    QString text = range;
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

QString Grouped(double value)
{
    // The fraction is cut off and thousands are separated by commas: 12345.0 gives "12,345".
    return QLocale(QLocale::English).toString(qlonglong(value));
}

} // namespace

CustomRuleRow::CustomRuleRow(QWidget *parent) : QWidget(parent), m_countTimer(new QTimer(this))
{
    // Three lines, so that a row fits the page in either language: the form
    // and its ranges, the count and the conditions, then the blank, the
    // easy-question option and the rule's count or error, which wraps rather
    // than widen the row.
    auto *lines = new QVBoxLayout(this);
    lines->setContentsMargins(4, 4, 4, 4);
    auto *first = new QHBoxLayout;
    auto *second = new QHBoxLayout;
    auto *third = new QHBoxLayout;
    for (QHBoxLayout *line : {first, second, third}) {
        line->setSpacing(4);
        lines->addLayout(line);
    }
    const auto label = [this](QHBoxLayout *line, const QString &text) {
        line->addWidget(new QLabel(text, this));
    };

    label(first, tr("形式"));
    m_form = new QComboBox(this);
    m_form->setObjectName(QStringLiteral("formCombo"));
    m_form->setEditable(true);
    for (const char *form : kCommonForms)
        m_form->addItem(QString::fromLatin1(form));
    m_form->setMinimumWidth(80);
    first->addWidget(m_form);
    for (int i = 0; i < 4; ++i) {
        // The fields are named a to d, the letters used in the form; ruleText() and setRuleText()
        // derive the same letters from the index.
        const QChar letter(u'a' + i);
        label(first, QString(letter));
        m_operands[i] = new QLineEdit(QStringLiteral("1..9"), this);
        m_operands[i]->setObjectName(QStringLiteral("operandRange") + letter);
        m_operands[i]->setFixedWidth(52);
        first->addWidget(m_operands[i]);
    }
    label(first, tr("答案"));
    m_answer = new QLineEdit(QStringLiteral("0.."), this);
    m_answer->setObjectName(QStringLiteral("answerRange"));
    m_answer->setFixedWidth(52);
    first->addWidget(m_answer);
    first->addStretch();
    const auto tool = [this, first](const char *name, const QString &text, const QString &tip) {
        auto *button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(text);
        button->setToolTip(tip);
        first->addWidget(button);
        return button;
    };
    connect(tool("moveUpButton", QStringLiteral("↑"), tr("上移")), &QToolButton::clicked, this,
            [this] { Q_EMIT moveRequested(this, -1); });
    connect(tool("moveDownButton", QStringLiteral("↓"), tr("下移")), &QToolButton::clicked, this,
            [this] { Q_EMIT moveRequested(this, 1); });
    connect(tool("removeButton", QStringLiteral("×"), tr("删除")), &QToolButton::clicked, this,
            [this] { Q_EMIT removeRequested(this); });

    label(second, tr("题量"));
    m_count = new QSpinBox(this);
    m_count->setObjectName(QStringLiteral("ruleCountSpin"));
    m_count->setRange(0, kMaxCustomCount);
    m_count->setValue(20);
    second->addWidget(m_count);
    label(second, tr("进位"));
    m_carry = ChoiceBox(kConditions, "carryCombo", this);
    second->addWidget(m_carry);
    label(second, tr("退位"));
    m_borrow = ChoiceBox(kConditions, "borrowCombo", this);
    second->addWidget(m_borrow);
    label(second, tr("余数"));
    m_remainder = ChoiceBox(kRemainders, "remainderCombo", this);
    second->addWidget(m_remainder);
    second->addStretch();

    label(third, tr("空位"));
    m_blank = ChoiceBox(kBlanks, "blankCombo", this);
    third->addWidget(m_blank);
    m_trivial = new QCheckBox(tr("含 0 和 1 的简单题"), this);
    m_trivial->setObjectName(QStringLiteral("trivialCheck"));
    m_trivial->setChecked(true);
    third->addWidget(m_trivial);
    third->addSpacing(12);
    m_countLabel = new QLabel(this);
    m_countLabel->setObjectName(QStringLiteral("ruleCountLabel"));
    m_countLabel->setWordWrap(true);
    third->addWidget(m_countLabel, 1);

    // Counting can take a second at the top, so it waits for a pause in the typing.
    m_countTimer->setSingleShot(true);
    // Each change restarts the 300 ms, so steady typing leads to one count at its end.
    m_countTimer->setInterval(300);
    connect(m_countTimer, &QTimer::timeout, this, &CustomRuleRow::updateCount);
    connect(&m_counter, &QFutureWatcher<CustomCount>::finished, this, &CustomRuleRow::countFinished);
    // The fields are enabled for the new form before its count is scheduled.
    connect(m_form, &QComboBox::currentTextChanged, this, [this] {
        showOperandsOfForm();
        scheduleCount();
    });
    for (QLineEdit *edit : {m_operands[0], m_operands[1], m_operands[2], m_operands[3], m_answer})
        connect(edit, &QLineEdit::textChanged, this, &CustomRuleRow::scheduleCount);
    // The number asked for does not change how many questions exist, but the refusal worked out in
    // countFinished() depends on it.
    connect(m_count, qOverload<int>(&QSpinBox::valueChanged), this, &CustomRuleRow::scheduleCount);
    for (QComboBox *box : {m_carry, m_borrow, m_remainder, m_blank})
        connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, &CustomRuleRow::scheduleCount);
    connect(m_trivial, &QCheckBox::toggled, this, &CustomRuleRow::scheduleCount);
    showOperandsOfForm();
    // The first count starts at once instead of waiting for the timer.
    updateCount();
}

void CustomRuleRow::showOperandsOfForm()
{
    const auto form = ParseCustomForm(m_form->currentText());
    // While a form cannot be parsed, as in the middle of typing, all four fields stay open. For
    // "a+b" only a and b are enabled.
    const int operands = form ? form->operands : 4;
    for (int i = 0; i < 4; ++i)
        m_operands[i]->setEnabled(i < operands);
}

QString CustomRuleRow::ruleText() const
{
    // Blanks separate the items of a rule, so they are taken out of the form: "a + b" becomes
    // "a+b". simplified() first turns tabs and other white space into plain blanks.
    QString text = QStringLiteral("n=%1 form=%2").arg(m_count->value()).arg(m_form->currentText().simplified().remove(u' '));
    const auto form = ParseCustomForm(m_form->currentText());
    // Operands the form does not use are left out, and all of them are when the form cannot be
    // parsed. An untouched row gives "n=20 form=a+b a=1..9 b=1..9 answer=0..".
    const int operands = form ? form->operands : 0;
    for (int i = 0; i < operands; ++i)
        text += QStringLiteral(" %1=%2").arg(QChar(u'a' + i)).arg(WithoutBlanks(m_operands[i]->text()));
    text += QStringLiteral(" answer=") + WithoutBlanks(m_answer->text());
    const struct
    {
        const char *key;
        const QComboBox *box;
    } choices[] = {{"carry", m_carry}, {"borrow", m_borrow}, {"remainder", m_remainder}, {"blank", m_blank}};
    // Only choices that differ from the default are written, which keeps the text short.
    for (const auto &c : choices)
        if (c.box->currentIndex() != 0)
            text += QStringLiteral(" %1=%2").arg(QLatin1String(c.key), c.box->currentData().toString());
    if (!m_trivial->isChecked())
        text += QStringLiteral(" trivial=no");
    return text;
}

void CustomRuleRow::setRuleText(const QString &text)
{
    // Parsing comes first: a bad text raises UserError before any widget has changed.
    const CustomRule rule = ParseCustomRule(text);
    // The canonical text names the form's operands and what differs from the defaults.
    std::map<QString, QString> items;
    // Splits at blanks, then at the first equals sign, so "a=1..9" is stored as "1..9" under "a".
    for (const QString &item : CustomRuleText(rule).split(u' ')) {
        const qsizetype equals = item.indexOf(u'=');
        items[item.left(equals)] = item.mid(equals + 1);
    }
    const auto item = [&items](const char *key, const QString &otherwise) {
        const auto it = items.find(QLatin1String(key));
        return it == items.end() ? otherwise : it->second;
    };
    m_form->setCurrentText(rule.form.text);
    // Operands missing from the text go back to the range of a new row, so nothing of the previous
    // rule remains.
    for (int i = 0; i < 4; ++i)
        m_operands[i]->setText(item(QByteArray(1, char('a' + i)).constData(), QStringLiteral("1..9")));
    m_answer->setText(item("answer", QStringLiteral("0..")));
    m_count->setValue(rule.count);
    const struct
    {
        const char *key;
        QComboBox *box;
    } choices[] = {{"carry", m_carry}, {"borrow", m_borrow}, {"remainder", m_remainder}, {"blank", m_blank}};
    // A missing key falls back to the first item's value, and a value not found in the box (index
    // -1) to the first item.
    for (const auto &c : choices)
        c.box->setCurrentIndex(std::max(0, c.box->findData(item(c.key, c.box->itemData(0).toString()))));
    m_trivial->setChecked(rule.trivial);
    // The setters above have each scheduled a count; this stops the timer and counts once, with
    // all the fields in place.
    updateCount();
}

void CustomRuleRow::scheduleCount()
{
    // Raised at once, not when the timer fires, so a count finishing during the pause is already
    // outdated.
    ++m_generation;
    m_countTimer->start();
}

// Parses the rule now and shows either its error or that counting has begun. While another count
// runs, the new space only waits, replacing one that waited before; countFinished() starts it
// later.
void CustomRuleRow::updateCount()
{
    m_countTimer->stop();
    ++m_generation;
    try {
        m_waitingSpace = std::make_shared<const CustomSpace>(ParseCustomRule(ruleText()));
    } catch (const UserError &error) {
        // Nothing may start for a rule that is refused. A count still running is left to finish,
        // and its result is dropped because the generation has moved on.
        m_waitingSpace.reset();
        m_counting = false;
        m_countLabel->setText(error.message());
        m_countLabel->setToolTip(QString());
        Q_EMIT countShown();
        return;
    }
    m_counting = true;
    m_countLabel->setText(tr("正在计算…"));
    m_countLabel->setToolTip(QString());
    // m_countingSpace is set exactly while a count is under way, which limits a row to one worker
    // at a time.
    if (!m_countingSpace)
        startCount();
}

bool CustomRuleRow::isCounting() const
{
    // The pause before a count is included, so a label about to be replaced does not pass for
    // final.
    return m_counting || m_countTimer->isActive();
}

// Needs a waiting space and no count under way. The waiting space becomes the counting one, and
// the current generation is noted to compare with when the result arrives.
void CustomRuleRow::startCount()
{
    m_countingGeneration = m_generation;
    m_countingSpace = std::move(m_waitingSpace);
    m_waitingSpace.reset();
    // The worker holds its own share of the space and nothing of the row, so the space outlives a
    // row that is deleted during the count.
    m_counter.setFuture(QtConcurrent::run([space = m_countingSpace] { return SharedCustomCount(*space); }));
}

void CustomRuleRow::countFinished()
{
    // Taken out of the member before anything else, so that startCount() below, or a later
    // updateCount(), finds no count under way.
    const std::shared_ptr<const CustomSpace> space = std::move(m_countingSpace);
    m_countingSpace.reset();
    // The result is used only if nothing has changed since the count was started.
    if (m_countingGeneration != m_generation) {
        // A newer rule is waiting, pending, or has shown why it has no count.
        if (m_waitingSpace)
            startCount();
        return;
    }
    // Does not block, since this runs on the finished signal.
    const CustomCount count = m_counter.result();
    const QString refusal = CustomRefusal(*space, count, space->rule().count, false);
    // With no questions the reason itself is the label; otherwise the label gives the number and a
    // refusal goes to the tooltip. The number that picks the plural form is capped at 1e9 to fit
    // an int: 5e9 still reads "5,000,000,000".
    if (count.value <= 0)
        m_countLabel->setText(refusal);
    else if (count.estimate)
        m_countLabel->setText(tr("约 %1 道不同的题").arg(Grouped(count.value)));
    else
        m_countLabel->setText(tr("共 %1 道不同的题", nullptr, int(std::min(count.value, 1e9))).arg(Grouped(count.value)));
    m_countLabel->setToolTip(refusal.isEmpty() ? CustomEstimateNote(*space, count) : refusal);
    m_counting = false;
    Q_EMIT countShown();
}

CustomRulesPage::CustomRulesPage(QWidget *parent) : QWidget(parent)
{
    // The rules take what the page has to spare; the generate button stays
    // where the other pages have theirs.
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 0);
    page->setSpacing(8);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ruleScroll"));
    scroll->setWidgetResizable(true);
    auto *rows = new QWidget(scroll);
    m_rowsLayout = new QVBoxLayout(rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch stays last and keeps few rows at the top; addRow() inserts before it.
    m_rowsLayout->addStretch();
    scroll->setWidget(rows);
    page->addWidget(scroll, 1);

    auto *options = new QHBoxLayout;
    options->setSpacing(20);
    page->addLayout(options);
    auto *add = new QPushButton(tr("添加规则"), this);
    add->setObjectName(QStringLiteral("addRuleButton"));
    add->setMinimumSize(100, 25);
    connect(add, &QPushButton::clicked, this, [this] { addRow(); });
    options->addWidget(add);

    m_avoidDuplicates = new QCheckBox(tr("避免重复"), this);
    m_avoidDuplicates->setObjectName(QStringLiteral("customAvoidDuplicatesCheck"));
    m_avoidDuplicates->setChecked(true);
    m_shuffle = new QCheckBox(tr("乱序排列(随机排序题目)"), this);
    m_shuffle->setObjectName(QStringLiteral("customShuffleCheck"));
    m_shuffle->setStyleSheet(QStringLiteral("color: #0000FF;"));
    m_shuffle->setChecked(true);
    m_withSimple = new QCheckBox(tr("同时出简单题"), this);
    m_withSimple->setObjectName(QStringLiteral("withSimpleCheck"));
    for (QCheckBox *check : {m_avoidDuplicates, m_shuffle, m_withSimple})
        options->addWidget(check);
    options->addStretch();

    m_generate = new QPushButton(tr("出题(自定义)"), this);
    m_generate->setObjectName(QStringLiteral("customGenerateButton"));
    m_generate->setFixedSize(249, 45);
    m_generate->setAutoDefault(false);
    page->addSpacing(36);
    page->addWidget(m_generate, 0, Qt::AlignHCenter);
    page->addSpacing(16);

    // The page starts with one row, ready to fill in.
    addRow();
}

CustomRuleRow *CustomRulesPage::addRow()
{
    auto *row = new CustomRuleRow(this);
    row->setObjectName(QStringLiteral("customRuleRow"));
    connect(row, &CustomRuleRow::removeRequested, this, &CustomRulesPage::removeRow);
    connect(row, &CustomRuleRow::moveRequested, this, &CustomRulesPage::moveRow);
    // A row's place in the layout equals its index in m_rows, so the old size of the vector is the
    // place just before the stretch.
    m_rowsLayout->insertWidget(int(m_rows.size()), row);
    m_rows.push_back(row);
    return row;
}

// The row must be one of the page's. Its own button's click leads here, so it is deleted later,
// once that click has been handled; deleting it now would destroy the sender in the middle of its
// signal. Removing the last row leaves the page without rules.
void CustomRulesPage::removeRow(CustomRuleRow *row)
{
    m_rows.erase(std::find(m_rows.begin(), m_rows.end(), row));
    row->deleteLater();
    m_rowsLayout->removeWidget(row);
}

void CustomRulesPage::moveRow(CustomRuleRow *row, int by)
{
    // The rows trade places in the vector, while the layout takes one out and puts it back. Both
    // agree because rows move by one step: in A, B, C, moving B by -1 gives B, A, C either way.
    // Steps past either end do nothing.
    const auto at = std::find(m_rows.begin(), m_rows.end(), row) - m_rows.begin();
    const auto to = at + by;
    if (to < 0 || to >= qsizetype(m_rows.size()))
        return;
    std::swap(m_rows[std::size_t(at)], m_rows[std::size_t(to)]);
    m_rowsLayout->removeWidget(row);
    m_rowsLayout->insertWidget(int(to), row);
}

QStringList CustomRulesPage::ruleTexts() const
{
    QStringList texts;
    for (const CustomRuleRow *row : m_rows)
        texts << row->ruleText();
    return texts;
}

QStringList CustomRulesPage::setRules(const QStringList &rules, bool avoidDuplicates, bool shuffle, bool withSimple)
{
    // These rows are deleted at once, so this must not be called from a handler of a row's own
    // signal.
    for (CustomRuleRow *row : m_rows) {
        m_rowsLayout->removeWidget(row);
        delete row;
    }
    m_rows.clear();
    QStringList problems;
    // A rule that cannot be read is reported and skipped, and the others are still loaded. Its
    // number counts from 1 in the list given, not among the rows that remain.
    for (qsizetype i = 0; i < rules.size(); ++i) {
        CustomRuleRow *row = addRow();
        try {
            row->setRuleText(rules[i]);
        } catch (const UserError &error) {
            // The last two texts are filled in by one call, so a "%3" inside the rule's text is
            // not taken for a placeholder.
            problems << tr("第 %1 条规则“%2”：%3").arg(i + 1).arg(ShortenedRuleText(rules[i]), error.message());
            // The failed row was added last, so it is the one at the back of the vector.
            m_rows.pop_back();
            m_rowsLayout->removeWidget(row);
            delete row;
        }
    }
    // An empty list, or one with no readable rule, still leaves a row to edit.
    if (m_rows.empty())
        addRow();
    m_avoidDuplicates->setChecked(avoidDuplicates);
    m_shuffle->setChecked(shuffle);
    m_withSimple->setChecked(withSimple);
    return problems;
}

bool CustomRulesPage::avoidDuplicates() const { return m_avoidDuplicates->isChecked(); }
bool CustomRulesPage::shuffle() const { return m_shuffle->isChecked(); }
bool CustomRulesPage::withSimple() const { return m_withSimple->isChecked(); }

} // namespace numerelle::ui
