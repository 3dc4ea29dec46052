/*
 * Starts numerelle-gui in place of the running process and turns a failure to do so into text for
 * the user. HandOverToGuiProgram finds the program beside its own file and calls execv, which
 * comes back only on failure. The HandOverWorksheetFiles methods that would make files therefore
 * throw straight after it: reaching the throw means the hand-over failed.
 */
#include "handover.h"

#include <QCoreApplication>
#include <QDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

namespace numerelle {

namespace {

// numerelle-gui's place relative to this program's own file, as installed;
// links to the program resolve to that file, so ".." is its folder's parent.
std::string GuiProgramPath()
{
    std::string self(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size());
    // readlink adds no terminator and cuts a long path silently, so a result that fills the buffer
    // counts as unknown.
    if (length <= 0 || std::size_t(length) >= self.size())
        return {};
    self.resize(std::size_t(length));
    // The folder keeps its slash: from /usr/bin/numerelle, a relative "../x/y" gives
    // /usr/bin/../x/y, cleaned to /usr/x/y.
    const QString path = QString::fromLocal8Bit(self.substr(0, self.rfind('/') + 1) + NUMERELLE_GUI_FROM_BINDIR);
    return QDir::cleanPath(path).toLocal8Bit().toStdString();
}

} // namespace

HandOverFailure HandOverToGuiProgram(char **argv)
{
    // Braced initialisers run left to right, so errno is read after the path lookup.
    HandOverFailure failure{GuiProgramPath(), errno};
    if (failure.path.empty())
        return failure;
    // execv discards this process's memory, and with it any output still held in the stdio
    // buffers.
    std::fflush(stdout);
    std::fflush(stderr);
    execv(failure.path.c_str(), argv);
    failure.error = errno;
    return failure;
}

QString HandOverFailureText(const HandOverFailure &failure)
{
    const QString reason = QString::fromLocal8Bit(std::strerror(failure.error));
    if (failure.path.empty())
        return QCoreApplication::translate("CommandLine",
                                           "找不到 numerelle 程序文件所在的文件夹 (%1), 无法打开窗口或写入文件")
            .arg(reason);
    return QCoreApplication::translate("CommandLine",
                                       "无法启动打开窗口和写入文件的 %1 (%2); 安装不完整, 请重新安装 numerelle")
        .arg(QString::fromLocal8Bit(failure.path.c_str()), reason);
}

std::unique_ptr<QCoreApplication> HandOverWorksheetFiles::startApplication()
{
    if (QCoreApplication::instance())
        return nullptr;
    // QCoreApplication keeps references to both; the program's own arguments
    // are not passed on, as with the offscreen application.
    static char name[] = "numerelle";
    static char *arguments[] = {name, nullptr};
    static int count = 1;
    return std::make_unique<QCoreApplication>(count, arguments);
}

void HandOverWorksheetFiles::prepare(const cli::CommandLineOptions &)
{
    throw cli::WriteFailure(HandOverFailureText(HandOverToGuiProgram(m_argv)));
}

cli::WrittenWorksheet HandOverWorksheetFiles::write(const QuestionList &, const cli::CommandLineOptions &)
{
    throw cli::WriteFailure(HandOverFailureText(HandOverToGuiProgram(m_argv)));
}

cli::WrittenSet HandOverWorksheetFiles::writeSet(const std::vector<cli::SetSheet> &, const cli::CommandLineOptions &)
{
    throw cli::WriteFailure(HandOverFailureText(HandOverToGuiProgram(m_argv)));
}

} // namespace numerelle
