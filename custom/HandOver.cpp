/*
 * Passes one absolute file path from a second start of the program to the copy already running,
 * over a local socket. HandOverListener is the running copy's end: each connection sends one
 * newline-ended path, which is checked, answered with kTaken and closed, and the path then goes to
 * onFile from the event loop. handOver is the sending end and counts the hand-over as done only
 * when that exact answer comes back.
 */
#include "custom/HandOver.h"

#include <QByteArray>
#include <QLocalSocket>
#include <QTimer>

#include <memory>

namespace norvane::custom {

namespace {
// The whole answer, newline included; handOver compares its reply to it byte for byte.
constexpr char kTaken[] = "taken\n";
}

HandOverListener::HandOverListener(const std::filesystem::path& socket,
                                   std::function<void(const std::filesystem::path&)> onFile)
    : onFile_(std::move(onFile))
{
    const QString name = QString::fromStdString(socket.string());
    QLocalServer::removeServer(name);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] { accept(); });
    server_.listen(name);
}

void HandOverListener::accept()
{
    // Drains every pending connection; each gets its own buffer and handler and is deleted once it
    // disconnects.
    while (QLocalSocket* connection = server_.nextPendingConnection()) {
        connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
        // The message so far, kept with the connection until its line ends.
        auto received = std::make_shared<QByteArray>();
        connect(connection, &QLocalSocket::readyRead, this, [this, connection, received] {
            received->append(connection->readAll());
            const qsizetype end = received->indexOf('\n');
            if (end < 0) {
                // No line end yet, so more may come, unless the buffer already passed the limit:
                // then the connection is dropped unanswered and the sender's handOver returns
                // false.
                if (static_cast<std::size_t>(received->size()) > kMostHandOverBytes)
                    connection->abort();
                return;
            }
            const QByteArray line = received->left(end);
            const std::filesystem::path file(line.toStdString());
            // Only the first line counts and bytes after its newline are ignored: "/x/bank.gift\n"
            // gives /x/bank.gift, while a relative "bank.gift\n" is dropped.
            if (line.isEmpty() || line.contains('\0') || static_cast<std::size_t>(end) > kMostHandOverBytes
                || !file.is_absolute()) {
                connection->abort();
                return;
            }
            connection->write(kTaken);
            connection->flush();
            connection->disconnectFromServer();
            // From the event loop, clear of this connection's handler: the import may ask the
            // user things, and the connection goes meanwhile.
            QTimer::singleShot(0, this, [this, file] {
                if (onFile_)
                    onFile_(file);
            });
        });
    }
}

bool handOver(const std::filesystem::path& socket, const std::filesystem::path& file, int timeoutMs)
{
    const std::string path = file.string();
    // The same rules the listener applies, checked before connecting, so a path it would drop is
    // never sent.
    if (!file.is_absolute() || path.find('\n') != std::string::npos || path.size() > kMostHandOverBytes)
        return false;
    QLocalSocket connection;
    connection.connectToServer(QString::fromStdString(socket.string()));
    if (!connection.waitForConnected(timeoutMs))
        return false;
    connection.write(QByteArray::fromStdString(path + "\n"));
    // Written out by the wait below if not here: only the answer tells whether it arrived.
    connection.waitForBytesWritten(timeoutMs);
    QByteArray answer;
    while (!answer.contains('\n') && connection.waitForReadyRead(timeoutMs))
        answer.append(connection.readAll());
    // True only for the exact reply; a timeout, a closed connection or any other bytes give false.
    return answer == kTaken;
}

} // namespace norvane::custom
