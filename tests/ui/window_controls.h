/*
 * Finds widgets by object name and type and gathers them in structs of plain pointers that tests
 * read and click. Each struct looks up its named controls in its constructor's initializer list,
 * so a control that is gone or has another type throws there and no half-filled struct exists.
 * Nothing here owns a widget: the pointers are good only while the window or dialog they were
 * found in lives. The numbered count boxes are looked up on call instead, through the dialog
 * pointer kept for that purpose.
 */
#pragma once

#include "ui/fontfamilybox.h"
#include "ui/gradientpanel.h"
#include "ui/preview/worksheetpreview.h"
#include "ui/stepspinbox.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

#include <stdexcept>
#include <string>

namespace numerelle::uitest {

// The child of `root` with this object name and type; a missing or retyped
// control fails the test instead of crashing it.
template <typename T>
T *Control(const QWidget &root, const char *name)
{
    // The search goes through the whole tree below root but does not consider root itself, so
    // controls inside frames or tab pages are found. A subclass of T matches too, which is why
    // Control<QWidget> can fetch a page or a label whose exact class does not matter.
    T *child = root.findChild<T *>(QString::fromLatin1(name));
    // findChild returns null both for an unknown name and for a known name of another type, so the
    // message is the same for either.
    if (!child)
        throw std::runtime_error(std::string("no control named ") + name);
    return child;
}

// The main window's controls, reached by their object names.
struct MainWindowControls
{
    // Members are initialised in the order of their declaration, so the exception names the first
    // control in that order that could not be found. Keep the two lists in step when adding one.
    explicit MainWindowControls(const QWidget &w)
        : toolbarPanel(Control<ui::GradientPanel>(w, "toolbarPanel")),
          newQuestionsButton(Control<QPushButton>(w, "newQuestionsButton")),
          fontCombo(Control<ui::FontFamilyBox>(w, "fontCombo")),
          fontSizeSpin(Control<ui::StepSpinBox>(w, "fontSizeSpin")),
          columnsSpin(Control<ui::StepSpinBox>(w, "columnsSpin")),
          widerRowsButton(Control<QToolButton>(w, "widerRowsButton")),
          narrowerRowsButton(Control<QToolButton>(w, "narrowerRowsButton")),
          zoomInButton(Control<QToolButton>(w, "zoomInButton")),
          actualSizeButton(Control<QToolButton>(w, "actualSizeButton")),
          zoomOutButton(Control<QToolButton>(w, "zoomOutButton")),
          exportButton(Control<QToolButton>(w, "exportButton")),
          answerKeyCheck(Control<QCheckBox>(w, "answerKeyCheck")),
          printButton(Control<QPushButton>(w, "printButton")),
          preview(Control<ui::WorksheetPreview>(w, "preview")),
          statusBar(Control<QStatusBar>(w, "statusBar")),
          totalsLabel(Control<QLabel>(w, "totalsLabel")),
          zoomLabel(Control<QLabel>(w, "zoomLabel"))
    {
    }

    // None of these is null after construction, because Control throws instead of returning null;
    // tests use them unchecked.
    ui::GradientPanel *toolbarPanel;
    QPushButton *newQuestionsButton;
    ui::FontFamilyBox *fontCombo;
    ui::StepSpinBox *fontSizeSpin;
    ui::StepSpinBox *columnsSpin;
    QToolButton *widerRowsButton;
    QToolButton *narrowerRowsButton;
    QToolButton *zoomInButton;
    QToolButton *actualSizeButton;
    QToolButton *zoomOutButton;
    QToolButton *exportButton;
    QCheckBox *answerKeyCheck;
    QPushButton *printButton;
    ui::WorksheetPreview *preview;
    QStatusBar *statusBar;
    QLabel *totalsLabel;
    QLabel *zoomLabel;
};

// The question-type dialog's controls, reached by their object names.
struct QuestionTypeDialogControls
{
    // The dialog's address is kept for countBox, so this object must not be used after the dialog
    // is gone.
    explicit QuestionTypeDialogControls(const QWidget &w)
        : root(&w),
          modeTabs(Control<QTabWidget>(w, "modeTabs")),
          simplePage(Control<QWidget>(w, "simplePage")),
          advancedPage(Control<QWidget>(w, "advancedPage")),
          simpleAvoidDuplicatesCheck(Control<QCheckBox>(w, "simpleAvoidDuplicatesCheck")),
          simpleShuffleCheck(Control<QCheckBox>(w, "simpleShuffleCheck")),
          simpleExcludeZeroCheck(Control<QCheckBox>(w, "simpleExcludeZeroCheck")),
          simpleGenerateButton(Control<QPushButton>(w, "simpleGenerateButton")),
          advancedGroup(Control<QGroupBox>(w, "advancedGroup")),
          atLeastZeroCheck(Control<QCheckBox>(w, "atLeastZeroCheck")),
          atLeastOneCheck(Control<QCheckBox>(w, "atLeastOneCheck")),
          integerOnlyCheck(Control<QCheckBox>(w, "integerOnlyCheck")),
          advancedExcludeZeroCheck(Control<QCheckBox>(w, "advancedExcludeZeroCheck")),
          advancedShuffleCheck(Control<QCheckBox>(w, "advancedShuffleCheck")),
          advancedAvoidDuplicatesCheck(Control<QCheckBox>(w, "advancedAvoidDuplicatesCheck")),
          operatorsSpin(Control<ui::StepSpinBox>(w, "operatorsSpin")),
          pairsSpin(Control<ui::StepSpinBox>(w, "pairsSpin")),
          largestNumberEdit(Control<QLineEdit>(w, "largestNumberEdit")),
          questionCountEdit(Control<QLineEdit>(w, "questionCountEdit")),
          advancedGenerateButton(Control<QPushButton>(w, "advancedGenerateButton"))
    {
    }

    // The count box of exercise type 1 .. 16.
    QLineEdit *countBox(int type) const
    {
        // The number is appended as it is: type 3 asks for "countBox3". A number without such a
        // box throws, like other missing controls. The temporary string lives until the call has
        // returned, so its c_str() stays valid throughout.
        return Control<QLineEdit>(*root, ("countBox" + std::to_string(type)).c_str());
    }

    const QWidget *root;
    QTabWidget *modeTabs;
    QWidget *simplePage;
    QWidget *advancedPage;
    QCheckBox *simpleAvoidDuplicatesCheck;
    QCheckBox *simpleShuffleCheck;
    QCheckBox *simpleExcludeZeroCheck;
    QPushButton *simpleGenerateButton;
    QGroupBox *advancedGroup;
    QCheckBox *atLeastZeroCheck;
    QCheckBox *atLeastOneCheck;
    QCheckBox *integerOnlyCheck;
    QCheckBox *advancedExcludeZeroCheck;
    QCheckBox *advancedShuffleCheck;
    QCheckBox *advancedAvoidDuplicatesCheck;
    ui::StepSpinBox *operatorsSpin;
    ui::StepSpinBox *pairsSpin;
    QLineEdit *largestNumberEdit;
    QLineEdit *questionCountEdit;
    QPushButton *advancedGenerateButton;
};

} // namespace numerelle::uitest
