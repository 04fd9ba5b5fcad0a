// A file opened while the program runs reaches the running copy: once, as an absolute path,
// whatever a killed copy left at the socket; anything else that comes through is dropped.
#include "custom/HandOver.h"
#include "tests/support/TempDir.h"

#include <QLocalSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <future>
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

} // namespace
} // namespace norvane::testing
