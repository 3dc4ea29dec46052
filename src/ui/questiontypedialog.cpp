#include "ui/questiontypedialog.h"
#include "ui_questiontypedialog.h"

#include "core/advancedbatch.h"
#include "core/simplebatch.h"
#include "ui/batchprogressdialog.h"
#include "ui/formfont.h"
#include "ui/messageboxes.h"
#include "ui/typedcharacter.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <cmath>

namespace numerelle::ui {

namespace {

int TagOf(const QObject *object)
{
    return object->property("Tag").toInt();
}

} // namespace

TForm1::TForm1(QuestionList &list, std::function<void()> refresh, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TForm1>()), m_list(list), m_refresh(std::move(refresh))
{
    ui->setupUi(this);
    ApplyFormFont(*this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);

    for (QLineEdit *box : {ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6, ui->Edit7,
                           ui->Edit8, ui->Edit9, ui->Edit10, ui->Edit11, ui->edt11, ui->edt19})
        box->installEventFilter(this);

    // The pair box offers only what the batch accepts with the operator count shown.
    const auto limitPairs = [this](int operators) { ui->edt10->setMaximum(MaxPairsFor(operators)); };
    connect(ui->edt9, qOverload<int>(&QSpinBox::valueChanged), this, limitPairs);
    limitPairs(ui->edt9->value());

    connect(ui->Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    connect(ui->btn1, &QPushButton::clicked, this, Guarded([this] { btn1Click(); }));

    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    ui->rzpgcntrl1->setCurrentWidget(ui->rztbshtTabSheet1);
}

SimpleBatchSettings TForm1::simpleSettings() const
{
    SimpleBatchSettings settings;
    // The count boxes are the edit boxes of the simple page with a Tag above
    // 0; the Tag is the exercise type.
    for (const QLineEdit *box : ui->rztbshtTabSheet1->findChildren<QLineEdit *>()) {
        const int type = TagOf(box);
        if (type >= 1 && type <= kExerciseTypeCount)
            settings.countTexts[std::size_t(type - 1)] = box->text();
    }
    settings.avoidDuplicates = ui->chk2->isChecked();
    settings.shuffle = ui->chk1->isChecked();
    return settings;
}

AdvancedBatchSettings TForm1::advancedSettings() const
{
    AdvancedBatchSettings settings;
    settings.countText = ui->edt11->text();
    settings.operators = ui->edt9->value();
    settings.pairs = ui->edt10->value();
    settings.largestText = ui->edt19->text();
    settings.atLeastZero = ui->chk7->isChecked();
    settings.atLeastOne = ui->chk8->isChecked();
    settings.integerOnly = ui->chk11->isChecked();
    settings.avoidDuplicates = ui->chk9->isChecked();
    settings.shuffle = ui->chk5->isChecked();
    return settings;
}

void TForm1::Button1Click()
{
    BatchOutcome outcome;
    { // the progress dialog goes before the refresh
        BatchProgressDialog progress(this);
        outcome = RunSimpleBatch(m_list, simpleSettings(), progress.callback());
    }
    if (outcome.cancelled())
        return;
    finish();
}

void TForm1::btn1Click()
{
    const AdvancedBatchSettings settings = advancedSettings();
    CheckAdvancedBatchSettings(settings); // refused settings show no progress dialog
    BatchOutcome outcome;
    AdvancedBatchStatistics statistics;
    { // the progress dialog goes before the refresh and the shortfall box
        BatchProgressDialog progress(this);
        outcome = RunAdvancedBatch(m_list, settings, progress.callback(), &statistics);
    }
    if (outcome.cancelled())
        return;
    finish();
    if (outcome.shortfall())
        ShowInformationBox(parentWidget(),
                           QStringLiteral("在 %1 次尝试中只找到 %2 道符合条件的不同题目,要求的是 %3 道。")
                               .arg(statistics.candidates)
                               .arg(outcome.produced)
                               .arg(outcome.wanted));
}

void TForm1::finish()
{
    if (m_refresh)
        m_refresh();
    accept();
}

void TForm1::Edit2KeyPress(QLineEdit *sender, QChar &key)
{
    Q_UNUSED(sender);
    if (key != QChar(0x08) && !(key >= QLatin1Char('0') && key <= QLatin1Char('9')))
        key = QChar(0);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && event->type() == QEvent::KeyPress)
        return filterKeyPress(box, event);
    if (box && event->type() == QEvent::InputMethod)
        return filterInputMethod(box, event);
    return QDialog::eventFilter(watched, event);
}

bool TForm1::filterKeyPress(QLineEdit *box, QEvent *event)
{
    const QString typed = TypedText(*static_cast<QKeyEvent *>(event));
    for (QChar c : typed) {
        Edit2KeyPress(box, c);
        if (c.isNull())
            return true; // the keystroke has no effect
    }
    return false;
}

bool TForm1::filterInputMethod(QLineEdit *box, QEvent *event)
{
    // Text committed by an input method is typed text too.
    auto *im = static_cast<QInputMethodEvent *>(event);
    QString kept;
    for (QChar c : im->commitString()) {
        Edit2KeyPress(box, c);
        if (!c.isNull())
            kept += c;
    }
    if (kept == im->commitString())
        return false;
    QInputMethodEvent filtered(im->preeditString(), im->attributes());
    filtered.setCommitString(kept, im->replacementStart(), im->replacementLength());
    QCoreApplication::sendEvent(box, &filtered);
    return true;
}

} // namespace numerelle::ui
