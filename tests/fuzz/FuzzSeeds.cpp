// Writes the fuzz targets' seed inputs into OUT/<target>/: every statement of the catalogue,
// a small sound store (and a few damaged copies of it), and the bank sources of banks/ with the
// selector byte the bank target reads first.
//   fuzz-seeds OUT BANKS_DIR
#include "store/Catalogue.h"
#include "store/Schema.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace norvane::store;

namespace {

// Counts every seed that put writes; main reports the total at the end.
int written = 0;

void put(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    ++written;
}

// Reads a file whole as raw bytes; a file that cannot be opened gives an empty string.
std::string slurp(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void statements(const fs::path& dir)
{
    // Four statements that take no bank, then 15 for each of banks 1 to 3 (three plain ones and
    // four for each of the three styles), so 49 files named catalogue-0 to catalogue-48.
    std::vector<std::string> all = {catalogue::clearDrawn(), catalogue::drawnCriterion(17),
                                    catalogue::clearShowAnswer(), catalogue::clearCategoryScores()};
    for (int bank = 1; bank <= 3; ++bank) {
        all.push_back(catalogue::examQuestions(bank));
        all.push_back(catalogue::shownAnswer(bank));
        all.push_back(catalogue::resetAnswers(bank));
        for (auto style : {CatalogueStyle::QuonThreeBank, CatalogueStyle::VeskoThreeBank, CatalogueStyle::SingleBank}) {
            all.push_back(catalogue::scoreRows(style, bank));
            all.push_back(catalogue::wrongAnswers(style, bank));
            all.push_back(catalogue::categoryTotal(style, bank, 0));
            all.push_back(catalogue::categoryCorrect(style, bank, 9));
        }
    }
    for (size_t i = 0; i < all.size(); ++i)
        put(dir / ("catalogue-" + std::to_string(i)), all[i]);
}

// A one-bank store with five questions, built the way the compiler lays it out.
std::string soundStore(const fs::path& scratch)
{
    // A stale scratch file is removed first, because the page size below only takes effect on a
    // database that has no tables yet.
    fs::remove(scratch);
    sqlite3* db = nullptr;
    sqlite3_open(scratch.string().c_str(), &db);
    std::string sql = "PRAGMA page_size=512;" + schemaScript(1) + "BEGIN;";
    for (int id = 1; id <= 5; ++id) {
        const std::string n = std::to_string(id);
        // table[9] tells the two names apart: in "RAV_Exam1" it is the terminating zero, so only
        // that table gets catid and cat_desc, while in "RAV_Exam11" it is '1'.
        for (const char* table : {"RAV_Exam1", "RAV_Exam11"})
            sql += std::string("INSERT INTO ") + table + " (ID, question, answer1, answer2, answer3, answer4,"
                   " correctanswer1, explanation, question_type" + (table[9] ? "" : ", catid, cat_desc")
                   + ") VALUES (" + n + ", 'Q" + n + "', 'a', 'b', 'c', 'd', 1, 'E', 'single_answer'"
                   + (table[9] ? "" : ", 0, 'First'") + ");";
    }
    sql += "INSERT INTO cat VALUES (0, 'First');"
           "INSERT INTO \"Test Information\" VALUES ('Fuzz', 'Norvane', '2026', 'One bank.', 'None.', '3');"
           "COMMIT;";
    char* error = nullptr;
    // The damaged copies are cut from this store, so a store that cannot be built ends the whole
    // run with status 1.
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::cerr << "fuzz-seeds: " << (error ? error : "cannot build the seed store") << "\n";
        std::exit(1);
    }
    // The database is closed before its bytes are read, so that everything is on disk. The scratch
    // file is then removed because it sits in the store_open corpus folder and would otherwise
    // become a seed itself.
    sqlite3_close(db);
    std::string bytes = slurp(scratch);
    fs::remove(scratch);
    return bytes;
}

void stores(const fs::path& dir)
{
    const std::string sound = soundStore(dir / "scratch.db");
    put(dir / "sound", sound);
    // Besides the sound store: a zero-length file, the first half of it, and only its first 100
    // bytes, which is the size of an SQLite file header.
    put(dir / "empty", "");
    put(dir / "half", sound.substr(0, sound.size() / 2));
    put(dir / "header-only", sound.substr(0, 100));
}

void banks(const fs::path& dir, const fs::path& banksDir)
{
    for (const auto& entry : fs::recursive_directory_iterator(banksDir)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".yaml")
            continue;
        const std::string name = entry.path().filename().string();
        // The leading byte is the selector that the bank target reads: 'e' for files under
        // editions, 'c' for categories.yaml, and 'b' for any other, which the target treats as the
        // bank. The parent folder is put into the name so that files with the same name in
        // different folders do not overwrite each other.
        const char which = entry.path().parent_path().filename() == "editions" ? 'e'
            : name == "categories.yaml"                                       ? 'c'
                                                                              : 'b';
        put(dir / (std::string(1, which) + "-" + entry.path().parent_path().filename().string() + "-" + name),
            std::string(1, which) + slurp(entry.path()));
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Both the output folder and the banks folder are needed; anything else stops the run with
    // status 2 before anything is written.
    if (argc != 3) {
        std::cerr << "usage: fuzz-seeds OUT BANKS_DIR\n";
        return 2;
    }
    const fs::path out(argv[1]);
    // The XML readers' seeds are stored files only (corpus/moodle_xml, corpus/qti).
    for (const char* target : {"dialect", "store_open", "bank_source", "moodle_xml", "qti", "timing_settings"})
        fs::create_directories(out / target);
    // The timing file as the dialog writes it; the stored corpus holds the hand-written kinds.
    put(out / "timing_settings" / "defaults",
        "limit=standard\ncustom=1\nclock=seconds\nwarn-5-minutes=on\nwarn-1-minute=on\n");
    statements(out / "dialect");
    stores(out / "store_open");
    banks(out / "bank_source", argv[2]);
    std::cout << "fuzz-seeds: " << written << " seeds in " << out.string() << "\n";
    return 0;
}
