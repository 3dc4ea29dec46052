#pragma once

#include "core/customcount.h"

#include <QFutureWatcher>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class QVBoxLayout;

namespace numerelle {
class CustomSpace;
}

namespace numerelle::ui {

// One rule of the custom page, built from controls; its text is the rule
// the batch reads, and beside it the number of different questions it gives.
class CustomRuleRow : public QWidget
{
    Q_OBJECT
public:
    explicit CustomRuleRow(QWidget *parent = nullptr);

    QString ruleText() const;
    // Sets every control from a rule's text; one that does not parse raises
    // UserError and changes nothing.
    void setRuleText(const QString &text);
    QLabel *countLabel() const { return m_countLabel; }
    // Counts the rule now instead of after the typing pause. A rule that
    // does not parse shows why at once; the count of one that does runs on a
    // pool thread, the label saying so meanwhile.
    void updateCount();
    // Whether the label waits for a count: a change in the typing pause or
    // a count on its way.
    bool isCounting() const;

Q_SIGNALS:
    void removeRequested(CustomRuleRow *row);
    void moveRequested(CustomRuleRow *row, int by);
    // The label has changed to the present rule's count or why it has none.
    void countShown();

private:
    void scheduleCount();
    void startCount();
    void countFinished();
    void showOperandsOfForm();

    QComboBox *m_form;
    QLineEdit *m_operands[4];
    QLineEdit *m_answer;
    QSpinBox *m_count;
    QComboBox *m_carry;
    QComboBox *m_borrow;
    QComboBox *m_remainder;
    QComboBox *m_blank;
    QCheckBox *m_trivial;
    QLabel *m_countLabel;
    QTimer *m_countTimer;
    // Moves on with every change of the controls, so a count that finishes
    // after one is dropped.
    unsigned long long m_generation = 0;
    unsigned long long m_countingGeneration = 0;
    // One count at a time: a rule that arrives meanwhile waits here, and the
    // newest replaces it.
    std::shared_ptr<const CustomSpace> m_waitingSpace;
    std::shared_ptr<const CustomSpace> m_countingSpace;
    bool m_counting = false;
    // Its destruction does not wait: a row that goes away leaves its count to
    // end on the pool with nothing of the row in it.
    QFutureWatcher<CustomCount> m_counter;
};

// The page of the teacher's own rules: rows added, removed and moved, the
// repeat, shuffle and "with the simple page" options and the generate button.
class CustomRulesPage : public QWidget
{
    Q_OBJECT
public:
    explicit CustomRulesPage(QWidget *parent = nullptr);

    QStringList ruleTexts() const;
    const std::vector<CustomRuleRow *> &rows() const { return m_rows; }
    CustomRuleRow *addRow();
    bool avoidDuplicates() const;
    bool shuffle() const;
    bool withSimple() const;
    // The rows of these rules (the one row of a fresh page when there are
    // none) and the three options. Returns the messages of the rules that
    // could not be read, which are left out.
    QStringList setRules(const QStringList &rules, bool avoidDuplicates, bool shuffle, bool withSimple);
    QPushButton *generateButton() const { return m_generate; }

private:
    void removeRow(CustomRuleRow *row);
    void moveRow(CustomRuleRow *row, int by);

    std::vector<CustomRuleRow *> m_rows;
    QVBoxLayout *m_rowsLayout;
    QCheckBox *m_avoidDuplicates;
    QCheckBox *m_shuffle;
    QCheckBox *m_withSimple;
    QPushButton *m_generate;
};

} // namespace numerelle::ui
