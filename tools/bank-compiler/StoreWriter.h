#pragma once
// Writes a complete store file of the programs' layout: per bank the working table (all flags
// No) and the key table, the categories, the test information and the empty scratch tables.
#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace norvane::tools {

struct StoredQuestion {
    long long id = 0;
    std::string question;
    std::array<std::string, 4> answers;
    std::array<bool, 4> correct{};
    std::string explanation;
    std::string diagram; // empty: no exhibit (stored as null)
    std::string type;
    int catid = 0;
};

struct TestInformationRow {
    std::string testName;
    std::string authorName;
    std::string copyrightDate;
    std::string testDescription;
    std::string testDisclaimer;
    std::string numberOfQuestions;
};

struct StoreContent {
    std::vector<std::string> categories;             // in catid order
    std::vector<std::vector<StoredQuestion>> banks;  // bank 1, 2, 3
    TestInformationRow testInformation;
    // The bank version stamp, kept as the store's user_version: a digest of the content
    // (ContentStamp.h), which is how an installed program tells new banks from a user's copy.
    int versionStamp = 0;
};

class StoreWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Builds the store under a temporary name beside `target` and renames it into place only once
// it is complete, so a failure leaves any earlier store untouched. Questions are inserted by
// ascending ID, whatever their order in `content`: the draw relies on that stored order.
void writeStore(const StoreContent& content, const std::filesystem::path& target);

// Renames a complete file over its real name durably: the file is flushed to the disk first,
// and its folder after, so a power cut leaves the old file or the new one, never a torn one.
void moveIntoPlace(const std::filesystem::path& partial, const std::filesystem::path& target);

} // namespace norvane::tools
