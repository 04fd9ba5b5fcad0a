#pragma once
// A bank opened while the program already runs (double-clicked in the file manager, say) is
// handed to the running copy, which shows it for import, instead of a second copy refusing to
// start. The channel is a local socket in the user's private folder of banks, so only the user
// reaches it; what comes through is one absolute path, shown in the import's preview like a
// file the user chose, never run.
#include <QLocalServer>
#include <QObject>

#include <cstddef>
#include <filesystem>
#include <functional>

namespace norvane::custom {

inline constexpr const char* kHandOverSocket = "open.socket";
// A longer message is no path: the connection is dropped.
inline constexpr std::size_t kMostHandOverBytes = 4096;

class HandOverListener : public QObject {
public:
    // Listens at `socket`, first removing what a copy that was killed left there: the caller
    // holds the one-copy lock, so no live copy listens at it. `onFile` runs once for each path
    // handed over, from the event loop.
    HandOverListener(const std::filesystem::path& socket, std::function<void(const std::filesystem::path&)> onFile);
    bool listening() const { return server_.isListening(); }

private:
    void accept();

    QLocalServer server_;
    std::function<void(const std::filesystem::path&)> onFile_;
};

// Hands `file` (an absolute path) to the copy listening at `socket`; true once that copy has
// taken it, false when none listens or it did not answer within `timeoutMs`.
bool handOver(const std::filesystem::path& socket, const std::filesystem::path& file, int timeoutMs = 3000);

} // namespace norvane::custom
