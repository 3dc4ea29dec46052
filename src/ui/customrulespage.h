#pragma once

#include <QStringList>
#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class QVBoxLayout;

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
    // Counts the rule now instead of after the typing pause.
    void updateCount();

Q_SIGNALS:
    void removeRequested(CustomRuleRow *row);
    void moveRequested(CustomRuleRow *row, int by);

private:
    void scheduleCount();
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
