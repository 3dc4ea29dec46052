#pragma once

#include "core/error.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QFileDevice;
class QIODevice;

namespace numerelle {

// A file that could not be written. The message is the reason alone, in the
// user's language; the caller words it with the name of what it was saving.
class FileWriteError : public UserError
{
public:
    using UserError::UserError;
};

// The system's reason for errno `error` in the user's language; empty for
// one this program does not name itself.
QString systemErrorReason(int error);
// The same, falling back to the system's own words.
QString errnoReason(int error);
// Why an operation on `file` failed, `savedErrno` being errno right after it:
// in the user's language where this program names the reason, else as the
// system or Qt words it.
QString fileErrorReason(const QFileDevice &file, int savedErrno);

// Writes through a temporary file in the target's folder that replaces the
// target only once `write` has returned and everything is on disk. Any
// failure, including an exception from `write`, leaves an existing target
// as it was. The system's refusals raise FileWriteError; what `write` throws
// passes through. `checkpoint`, when given, runs before each step that goes
// further (open, flush, replace), so that it may stop the write by throwing.
void replaceFileSafely(const QString &path, const std::function<void(QIODevice &)> &write,
                     const std::function<void()> &checkpoint = {});
void replaceFileSafely(const QString &path, const QByteArray &contents);

} // namespace numerelle
