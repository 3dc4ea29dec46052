/*
 * Gives the tests their application object, records message boxes through a hook, and closes modal
 * windows left open. The environment is registered during static initialisation, so GoogleTest
 * sets it up before the first test. ModalWatchdog shares CloseOpenModals between its timer and its
 * destructor.
 */
#include "window_support.h"

#include "fonts/fontsetup.h"
#include "ui/application.h"
#include "ui/messageboxes.h"
#include "ui/uiresources.h"

#include <QDialog>
#include <QWidget>
#include <gtest/gtest.h>

namespace numerelle::uitest {

using ui::Application;

namespace {

// One application object for the whole test program, made the way the
// program makes it.
class ApplicationEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // Static, because QApplication keeps references to argc and argv for its whole life.
        static int argc = 1;
        static char name[] = "ui_test";
        static char *argv[] = {name, nullptr};
        m_app = new Application(argc, argv);
        report::SetUpFonts();
        ui::RegisterUiResources();
    }
    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
    }

private:
    Application *m_app = nullptr;
};

// GoogleTest takes ownership of the environment and deletes it.
const auto *const kEnvironment = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace

BoxRecorder::BoxRecorder()
{
    ui::SetMessageBoxHook([this](QMessageBox::Icon icon, const QString &title, const QString &text,
                                 const QString &informativeText) {
        m_boxes.push_back({icon, title, text, informativeText});
    });
}

BoxRecorder::~BoxRecorder()
{
    // The hook captures this, so it must go before the recorder does.
    ui::SetMessageBoxHook({});
}

bool CloseOpenModals()
{
    bool any = false;
    while (QWidget *modal = QApplication::activeModalWidget()) {
        any = true;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        // A window may refuse to close; hiding it keeps the loop from meeting it forever.
        if (QApplication::activeModalWidget() == modal)
            modal->hide();
    }
    return any;
}

ModalWatchdog::ModalWatchdog(int limitMs)
    : m_limitMs(limitMs)
{
    m_clock.start();
    m_timer.setInterval(50);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        // Checked every 50 ms, so modals opened after the limit are closed too.
        if (m_clock.elapsed() > m_limitMs && CloseOpenModals()) {
            m_fired = true;
            ADD_FAILURE() << "a modal window was left open";
        }
    });
    m_timer.start();
}

ModalWatchdog::~ModalWatchdog()
{
    if (CloseOpenModals())
        ADD_FAILURE() << "a modal window was still open at the end of the test";
}

} // namespace numerelle::uitest
