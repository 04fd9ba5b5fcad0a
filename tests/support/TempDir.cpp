/*
 * Tries random names until create_directory reports a new folder, and on destruction removes the
 * folder with its contents, ignoring errors.
 */
#include "tests/support/TempDir.h"

#include <random>
#include <string>

namespace norvane::testing {

TempDir::TempDir(const std::filesystem::path& base)
{
    std::random_device rd;
    for (;;) {
        path_ = base / ("norvane-test-" + std::to_string(rd()));
        if (std::filesystem::create_directory(path_))
            break;
    }
}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace norvane::testing
