/*
 * Builds a throwaway store for the window renderer. writeSampleStore deletes any old file, creates
 * the schema for the profile's bank count, then in one transaction adds the Test Information row,
 * ten categories and, per bank, questionsPerExam + 5 questions. Each question is written to the
 * working table with its marks and to the key table with its key. Every SQL failure is rethrown as
 * std::runtime_error naming the sample store. sampleGiftBank returns a fixed GIFT text for the
 * import windows.
 */
#include "tools/render-windows/SampleStore.h"

#include "store/Schema.h"

#include "sqlite/Connection.h"
#include "sqlite/Error.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace norvane::tools {

namespace {
// Rethrows SQLite errors as std::runtime_error, so callers need to catch only one standard type.
void exec(sqlite::Connection& db, const std::string& sql)
{
    try {
        db.exec(sql);
    } catch (const sqlite::Error& error) {
        throw std::runtime_error(std::string("sample store: ") + error.what());
    }
}

// Makes an SQL string literal by doubling each single quote: it's becomes 'it''s'.
std::string quote(const std::string& text)
{
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += '\'';
        out += c;
    }
    return out + "'";
}

constexpr int kCategories = 10;

// Multiples of 4 are multiple-answer questions and multiples of 5 carry an exhibit, so id 20 is
// both.
void addQuestion(sqlite::Connection& db, int bank, int id)
{
    const bool multiple = id % 4 == 0;
    const bool exhibit = id % 5 == 0;
    const std::string question = "Sample question " + std::to_string(id) + " of bank " + std::to_string(bank)
        + (multiple ? ": which two statements are true? (Choose two.)" : ": which statement is true?")
        + (exhibit ? " Refer to the exhibit." : "");
    const std::string key = multiple ? "1, 0, 1, 0" : "0, 1, 0, 0";
    // For id 12, a multiple of both 3 and 4, the marks are "1, 0, 0, 0" against the key "1, 0, 1,
    // 0".
    const std::string marks = id % 3 == 0 ? "1, 0, 0, 0" : key; // every third answered wrongly
    const std::string common = std::to_string(id) + ", " + quote(question)
        + ", 'The first answer', 'The second answer', 'The third answer', 'The fourth answer'";
    // An exhibit question names exhibit<id>.png; every other question stores SQL NULL.
    const std::string tail = ", " + quote("Why the keyed answers are right, in a sentence or two.") + ", "
        + (exhibit ? quote("exhibit" + std::to_string(id) + ".png") : std::string("NULL")) + ", "
        + quote(multiple ? "multiple_answer" : "single_answer");
    // Ids 10 and 20 fall in category 0, so once a bank has ten questions every category from 0 to
    // 9 is used.
    const int category = id % kCategories;
    // Only the working table carries the category columns; the key row below has the same texts
    // without them.
    exec(db, "INSERT INTO " + store::workingTableName(bank)
                 + " (ID, question, answer1, answer2, answer3, answer4, correctanswer1, correctanswer2,"
                   " correctanswer3, correctanswer4, explanation, diagram1, question_type, catid, cat_desc) VALUES ("
                 + common + ", " + marks + tail + ", " + std::to_string(category) + ", "
                 + quote("Category " + std::to_string(category)) + ")");
    exec(db, "INSERT INTO " + store::keyTableName(bank)
                 + " (ID, question, answer1, answer2, answer3, answer4, correctanswer1, correctanswer2,"
                   " correctanswer3, correctanswer4, explanation, diagram1, question_type) VALUES ("
                 + common + ", " + key + tail + ")");
}
} // namespace

std::string sampleGiftBank()
{
    // Three categories with two items each. N2 is the only item with weighted answers (50% for
    // each right one, -100% for each wrong one). S2 has three answers and P2 has five.
    return "$CATEGORY: Networks\n\n"
           "::N1:: Which port does plain web traffic use? {=80 ~21 ~22 ~25}\n\n"
           "::N2:: Which of these are private address ranges? {~%50%10.0.0.0/8 ~%50%192.168.0.0/16 "
           "~%-100%8.8.8.0/24 ~%-100%1.1.1.0/24}\n\n"
           "$CATEGORY: Storage\n\n"
           "::S1:: Which level mirrors two disks? {=RAID 1 ~RAID 0 ~RAID 5 ~JBOD}\n\n"
           "::S2:: Which is a file system? {=ext4 ~ATA ~SCSI}\n\n"
           "$CATEGORY: Printers\n\n"
           "::P1:: Which printer uses a fuser? {=Laser ~Inkjet ~Thermal ~Impact}\n\n"
           "::P2:: Which part heats the paper in a thermal printer? {=Print head ~Drum ~Fuser ~Tray ~Belt}\n";
}

void writeSampleStore(const app::EditionProfile& profile, const std::filesystem::path& folder)
{
    const std::filesystem::path file = folder / profile.storeFileName;
    // Removing a file that does not exist is not an error, so a first run and a rerun both start
    // from a fresh file.
    std::filesystem::remove(file);
    // Held in an optional so that it can be built inside the try block and still be used after it.
    std::optional<sqlite::Connection> db;
    try {
        db.emplace(file, sqlite::OpenMode::ReadWriteCreate);
    } catch (const sqlite::Error&) {
        throw std::runtime_error("sample store: cannot create " + file.string());
    }
    // The schema runs before BEGIN, so its tables exist even if an insert fails later.
    exec(*db, store::schemaScript(profile.bankCount));
    // If any insert throws, COMMIT is never reached.
    exec(*db, "BEGIN");
    exec(*db, "INSERT INTO \"Test Information\" VALUES (" + quote(profile.scoreSheetTitle)
                  + ", 'The Norvane Team', '2009', "
                  + quote("A practice exam in " + profile.subject + ": " + std::to_string(profile.questionsPerExam)
                          + " questions drawn at random from each bank, with a countdown of "
                          + std::to_string(profile.timeLimitMinutes) + " minutes.")
                  + ", 'This practice exam is licensed to one candidate. It may not be copied or passed on.', "
                  + quote(std::to_string(profile.questionsPerExam)) + ")");
    // Rows are numbered 1 to 10 in sl_no, while their names and the questions' catid count from 0.
    for (int k = 0; k < kCategories; ++k)
        exec(*db, "INSERT INTO cat (sl_no, cat_desc) VALUES (" + std::to_string(k + 1) + ", "
                      + quote("Category " + std::to_string(k)) + ")");
    // Five questions beyond what an exam draws are added to each bank.
    for (int bank = 1; bank <= profile.bankCount; ++bank)
        for (int id = 1; id <= profile.questionsPerExam + 5; ++id)
            addQuestion(*db, bank, id);
    // The question the show-answer window looks up.
    exec(*db, "INSERT INTO showans (id) VALUES (5)");
    exec(*db, "COMMIT");
}

} // namespace norvane::tools
