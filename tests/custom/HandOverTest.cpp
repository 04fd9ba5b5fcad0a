// A file opened while the program runs reaches the running copy: once, as an absolute path,
// whatever a killed copy left at the socket; anything else that comes through is dropped; the
// real program's second copy hands its file over and ends.
#include "custom/HandOver.h"
#include "tests/support/TempDir.h"

#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace norvane::testing {
namespace {

namespace fs = std::filesystem;

struct Listening {
    Listening()
        : socket(dir.path() / custom::kHandOverSocket),
          listener(socket, [this](const fs::path& file) { received.push_back(file); })
    {
    }
    // Runs `client` on a thread of its own while this one serves, as two copies would.
    template <class Client> auto serve(Client client)
    {
        auto answer = std::async(std::launch::async, client);
        while (answer.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            QTest::qWait(5);
        QTest::qWait(20); // the file is handed on from the event loop
        return answer.get();
    }
    TempDir dir;
    fs::path socket;
    custom::HandOverListener listener;
    std::vector<fs::path> received;
};

// Raw bytes from a client that is no copy of the program; what it read back.
std::string sendRaw(const fs::path& socket, const std::string& bytes)
{
    QLocalSocket connection;
    connection.connectToServer(QString::fromStdString(socket.string()));
    if (!connection.waitForConnected(2000))
        return "not connected";
    connection.write(QByteArray::fromStdString(bytes));
    connection.waitForBytesWritten(2000);
    QByteArray answer;
    while (connection.waitForReadyRead(500))
        answer.append(connection.readAll());
    return answer.toStdString();
}

TEST(HandOver, AFileReachesTheRunningCopyOnce)
{
    Listening copy;
    ASSERT_TRUE(copy.listener.listening());
    const fs::path file = "/home/ada/My banks/networks \"final\".gift";
    EXPECT_TRUE(copy.serve([&] { return custom::handOver(copy.socket, file); }));
    EXPECT_EQ(copy.received, std::vector<fs::path>{file});
    EXPECT_TRUE(copy.serve([&] { return custom::handOver(copy.socket, "/tmp/second.gift"); }));
    EXPECT_EQ(copy.received.size(), 2u);
}

TEST(HandOver, WithoutARunningCopyNothingIsHandedOver)
{
    TempDir dir;
    EXPECT_FALSE(custom::handOver(dir.path() / custom::kHandOverSocket, "/tmp/bank.gift", 500));
    Listening copy;
    EXPECT_FALSE(copy.serve([&] { return custom::handOver(copy.socket, "relative/bank.gift", 500); }));
    EXPECT_FALSE(copy.serve([&] { return custom::handOver(copy.socket, "/tmp/two\nlines.gift", 500); }));
    EXPECT_TRUE(copy.received.empty());
}

// What a killed copy left at the socket's place does not keep the next copy from listening.
TEST(HandOver, WhatAKilledCopyLeftIsReplaced)
{
    TempDir dir;
    const fs::path socket = dir.path() / custom::kHandOverSocket;
    std::ofstream(socket) << "left behind";
    std::vector<fs::path> received;
    custom::HandOverListener listener(socket, [&](const fs::path& file) { received.push_back(file); });
    ASSERT_TRUE(listener.listening());
    EXPECT_EQ(fs::status(socket).type(), fs::file_type::socket);
}

TEST(HandOver, AMessageThatIsNoAbsolutePathIsDropped)
{
    Listening copy;
    const std::string cases[] = {
        "bank.gift\n",                          // relative
        "\n",                                   // empty
        std::string("/tmp/a\0b.gift\n", 14),    // a NUL inside
        std::string(custom::kMostHandOverBytes + 10, '/'), // too long, no line end
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        EXPECT_EQ(copy.serve([&] { return sendRaw(copy.socket, bytes); }), "");
    }
    EXPECT_TRUE(copy.received.empty());
    // The listener goes on taking good requests.
    EXPECT_TRUE(copy.serve([&] { return custom::handOver(copy.socket, "/tmp/good.gift"); }));
    EXPECT_EQ(copy.received, std::vector<fs::path>{"/tmp/good.gift"});
}

// The real program: a second copy started with a file hands it over and ends at once (offscreen
// a message box would keep it waiting); one started without a file says "already running" and
// waits for its OK.
TEST(HandOver, ASecondCopyOfTheProgramHandsItsFileOver)
{
    TempDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_DATA_HOME", QString::fromStdString(dir.path().string()));
    const auto start = [&](const QStringList& arguments) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env);
        process->start(QStringLiteral(NORVANE_PROGRAM_CUSTOM), arguments);
        process->waitForStarted();
        return process;
    };
    const auto first = start({});
    const fs::path socket = dir.path() / "norvane" / "custom" / custom::kHandOverSocket;
    for (int i = 0; i < 200 && fs::status(socket).type() != fs::file_type::socket; ++i)
        QTest::qWait(50);
    ASSERT_EQ(fs::status(socket).type(), fs::file_type::socket);

    const fs::path bank = dir.path() / "bank.gift";
    std::ofstream(bank) << "::Q1:: Which port does plain web traffic use? {=80 ~21 ~22 ~25}\n";
    const auto second = start({QString::fromStdString(bank.string())});
    EXPECT_TRUE(second->waitForFinished(10000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);

    const auto third = start({});
    EXPECT_FALSE(third->waitForFinished(1000)) << "waits for the OK of its message";
    third->kill();
    third->waitForFinished();
    first->kill();
    first->waitForFinished();
}

} // namespace
} // namespace norvane::testing
