#include "custom/InstallBank.h"

#include "custom/BankFolders.h"
#include "interchange/SafeFiles.h"
#include "store/Database.h"
#include "store/FileFailure.h"
#include "tools/bank-compiler/StoreWriter.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include <set>

namespace norvane::custom {

namespace fs = std::filesystem;

namespace {

std::string reasonOf(const fs::filesystem_error& failure)
{
    const std::string said = store::fileFailureReason(
        store::classifyFileFailure(0, failure.code().value(), failure.code().message()));
    return (said.empty() ? failure.code().message() : said) + " (" + failure.path1().string() + ")";
}

// The store writer says what the engine said; a full disk or a read-only folder in our words.
std::string reasonOf(const std::exception& failure)
{
    const std::string said = store::fileFailureReason(store::classifyFileFailure(0, 0, failure.what()));
    return said.empty() ? failure.what() : said + " (" + failure.what() + ")";
}

// Each picture under a plain name of its own in exhibits/; the store names it from the working
// folder. Pictures of the same name and bytes are one file.
tools::StoreContent contentOf(const ImportPreview& preview, const BankSettings& settings, const std::string& folder,
                              const fs::path& staging, store::DiskSteps& disk, const std::map<std::string, long long>& idsByText)
{
    // A question of an earlier version keeps its number, so the history goes on matching it;
    // the others are numbered after the highest number the earlier version used.
    long long next = 0;
    for (const auto& [text, id] : idsByText)
        next = std::max(next, id);
    tools::StoreContent content;
    content.categories = preview.bank.categories;
    std::vector<tools::StoredQuestion> questions;
    std::set<std::string> written;
    for (const interchange::Question& q : preview.bank.questions) {
        tools::StoredQuestion stored;
        const auto earlier = idsByText.find(q.stem);
        stored.id = idsByText.empty() ? q.id : earlier != idsByText.end() ? earlier->second : ++next;
        stored.question = q.stem;
        for (std::size_t k = 0; k < 4 && k < q.answers.size(); ++k)
            stored.answers[k] = q.answers[k];
        for (int position : q.correct)
            if (position >= 1 && position <= 4)
                stored.correct[static_cast<std::size_t>(position - 1)] = true;
        stored.explanation = q.explanation;
        stored.type = q.multipleAnswer ? "multiple_answer" : "single_answer";
        for (std::size_t c = 0; c < content.categories.size(); ++c)
            if (content.categories[c] == q.category)
                stored.catid = static_cast<int>(c);
        if (q.picture) {
            std::string name = interchange::plainFileName(q.picture->name, "picture-" + std::to_string(q.id));
            if (written.count(name))
                name = std::to_string(q.id) + "-" + name;
            if (written.empty())
                disk.makeFolder(staging / kExhibitsFolder);
            if (written.insert(name).second)
                disk.write(staging / kExhibitsFolder / name, q.picture->bytes, true);
            stored.diagram = std::string(kBanksFolder) + "/" + folder + "/" + kExhibitsFolder + "/" + name;
        }
        questions.push_back(std::move(stored));
    }
    content.banks.push_back(std::move(questions));
    const std::string count = std::to_string(settings.questionsPerExam);
    content.testInformation = {settings.name, "", "", settings.informationText, "", count};
    content.versionStamp = 1;
    return content;
}

} // namespace

// The question numbers of a bank's store by their text; empty when it cannot be read (the new
// version then numbers its questions afresh).
std::map<std::string, long long> idsByText(const fs::path& workDir, const std::string& folder)
{
    std::map<std::string, long long> ids;
    try {
        store::Database db = store::Database::open(workDir, storeFileName(folder));
        store::RecordSet rows = db.openRecordSet("SELECT ID, question FROM RAV_Exam11", store::RecordSetKind::Snapshot);
        for (long r = 0; r < rows.recordCount(); ++r)
            ids.emplace(rows.fieldAt(r, "question").toText(), std::stoll(rows.fieldAt(r, "ID").toText()));
    } catch (const std::exception&) {
        ids.clear();
    }
    return ids;
}

// Writes the bank into `folder`: a new one, or (`replacing`) a new version in place of the one
// there, swapped in one step where the file system can.
std::string putBank(const ImportPreview& preview, const BankSettings& settings, const fs::path& workDir,
                    store::DiskSteps& disk, const std::string& replacing)
{
    const std::string failed = "Could not import \"" + preview.file.string() + "\": ";
    if (!preview.importable())
        throw CustomBankError(refusalMessage(preview));
    if (const std::string problem = settingsProblem(settings); !problem.empty())
        throw CustomBankError(failed + problem + ".\nNothing was changed.");

    const fs::path banks = workDir / kBanksFolder;
    const std::string folder = replacing.empty() ? newFolderName(workDir, settings.name) : replacing;
    const fs::path staging = banks / (".import-" + folder + "-" + std::to_string(::getpid()));
    const fs::path target = bankPath(workDir, folder);
    const std::map<std::string, long long> earlier = replacing.empty() ? std::map<std::string, long long>()
                                                                       : idsByText(workDir, folder);
    bool madeBanks = false;
    bool renamed = false;
    bool exchanged = false;
    const fs::path aside = banks / (".earlier-" + folder + "-" + std::to_string(::getpid()));
    bool steppedAside = false;
    try {
        std::error_code error;
        if (!fs::is_directory(banks, error)) {
            disk.makeFolder(banks);
            madeBanks = true;
        }
        disk.remove(staging); // a leftover of an import that was killed
        disk.makeFolder(staging);
        tools::writeStore(contentOf(preview, settings, folder, staging, disk, earlier), staging / kStoreName);
        disk.write(staging / kSettingsName, settingsText(settings), true);
        store::syncTree(staging, disk);
        if (replacing.empty()) {
            disk.rename(staging, target);
            renamed = true;
        } else if (disk.exchange(staging, target)) {
            exchanged = true;
        } else {
            // No swap in one step here: the earlier version steps aside first.
            disk.remove(aside);
            disk.rename(target, aside);
            steppedAside = true;
            disk.rename(staging, target);
            renamed = true;
            disk.syncFolder(banks);
            std::error_code ignored;
            fs::remove_all(aside, ignored);
            return folder;
        }
        disk.syncFolder(banks);
        std::error_code ignored;
        fs::remove_all(staging, ignored); // the earlier version, after a swap
        return folder;
    } catch (const std::exception& failure) {
        std::error_code ignored;
        // Whether the rename reached the disk is not known: the bank goes again, as reported.
        if (renamed)
            fs::rename(target, staging, ignored);
        if (exchanged)
            ::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE);
        if (steppedAside)
            fs::rename(aside, target, ignored);
        fs::remove_all(staging, ignored);
        if (madeBanks)
            fs::remove(banks, ignored);
        const auto* fileFailure = dynamic_cast<const fs::filesystem_error*>(&failure);
        throw CustomBankError(failed + (fileFailure ? reasonOf(*fileFailure) : reasonOf(failure))
                              + ".\nNothing was changed.");
    }
}

std::string installBank(const ImportPreview& preview, const BankSettings& settings, const fs::path& workDir,
                        store::DiskSteps& disk)
{
    return putBank(preview, settings, workDir, disk, {});
}

void replaceBank(const ImportPreview& preview, const BankSettings& settings, const fs::path& workDir,
                 const std::string& folder, store::DiskSteps& disk)
{
    putBank(preview, settings, workDir, disk, folder);
}

void replaceBank(const ImportPreview& preview, const BankSettings& settings, const fs::path& workDir,
                 const std::string& folder)
{
    store::PosixDisk disk;
    replaceBank(preview, settings, workDir, folder, disk);
}

std::string installBank(const ImportPreview& preview, const BankSettings& settings, const fs::path& workDir)
{
    store::PosixDisk disk;
    return installBank(preview, settings, workDir, disk);
}

void removeBank(const fs::path& workDir, const std::string& folder, store::DiskSteps& disk)
{
    const fs::path bank = bankPath(workDir, folder);
    const fs::path going = workDir / kBanksFolder / (".removing-" + folder + "-" + std::to_string(::getpid()));
    try {
        disk.remove(going);
        disk.rename(bank, going);
        disk.syncFolder(workDir / kBanksFolder);
    } catch (const fs::filesystem_error& failure) {
        std::error_code ignored;
        if (!fs::exists(bank, ignored))
            fs::rename(going, bank, ignored);
        throw CustomBankError("Could not remove the bank in \"" + bank.string() + "\": " + reasonOf(failure)
                              + ".\nNothing was changed.");
    }
    // Out of the banks already; what cannot be deleted is left under the dot name, never listed.
    std::error_code ignored;
    fs::remove_all(going, ignored);
}

void removeBank(const fs::path& workDir, const std::string& folder)
{
    store::PosixDisk disk;
    removeBank(workDir, folder, disk);
}

} // namespace norvane::custom
