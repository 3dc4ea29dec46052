#pragma once

#include "window_support.h"

#include "core/questionlist.h"
#include "worksheet/preparedpages.h"
#include "window_controls.h"
#include "ui/longwork.h"
#include "ui/mainwindow.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace numerelle::uitest {

// Lets the event loop run until the work in a worker has ended and its
// result is in place; false when it is still running at the limit.
inline bool WaitForWork(const ui::LongWork &work, int limitMs = 30000)
{
    return QTest::qWaitFor([&] { return !work.isRunning(); }, limitMs);
}

// The main window on screen, with every box it would show caught and any
// modal window it leaves open closed.
class ShownMainWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<numerelle::ui::MainWindow>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        controls.emplace(*window);
    }

    // Gone before anything a derived fixture holds, such as its folder.
    void TearDown() override { window.reset(); }

    const MainWindowControls &ui() const { return *controls; }
    QuestionList &list() { return *window->questionList(); }
    std::shared_ptr<const report::PreparedReport> shown() { return ui().preview->pages(); }

    BoxRecorder boxes;
    ModalWatchdog watchdog;
    std::unique_ptr<numerelle::ui::MainWindow> window;
    std::optional<MainWindowControls> controls;
};

// The same with a fresh folder for the files a test has the window write.
class ShownMainWindowWithFolder : public ShownMainWindow
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ShownMainWindow::SetUp();
    }

    QTemporaryDir dir;
};

} // namespace numerelle::uitest
