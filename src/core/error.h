#pragma once

#include <QString>
#include <QByteArray>
#include <exception>

namespace numerelle {

// A failure to tell the user about. The message is shown as it stands in the
// application's error box, or on standard error by the command line.
class UserError : public std::exception
{
public:
    explicit UserError(QString message)
        : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

} // namespace numerelle
