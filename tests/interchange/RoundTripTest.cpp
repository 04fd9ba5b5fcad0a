// Every shipped bank exported to each format and imported back is the same bank: stems,
// answers, keys, categories, explanations and pictures (Aiken: the single-answer questions,
// without what the format cannot hold).
#include "interchange/BankYaml.h"
#include "interchange/Formats.h"
#include "interchange/Mapping.h"
#include "interchange/SafeFiles.h"

#include "tests/interchange/BankEquality.h"
#include "tests/interchange/TempFolder.h"

#include <gtest/gtest.h>

namespace norvane::interchange {
namespace {

namespace fs = std::filesystem;

// Builds the eight shipped bank paths, two subjects by four files, subject by subject, all under
// the folder the build passes in as NORVANE_BANKS_DIR.
std::vector<fs::path> shippedBanks()
{
    std::vector<fs::path> banks;
    for (const char* subject : {"os", "hardware"})
        for (const char* file : {"bank1.yaml", "bank2.yaml", "bank3.yaml", "demo.yaml"})
            banks.push_back(fs::path(NORVANE_BANKS_DIR) / subject / file);
    return banks;
}

class RoundTrip : public ::testing::TestWithParam<Format> {};

TEST_P(RoundTrip, EveryShippedBankComesBackTheSame)
{
    const Format format = GetParam();
    for (const fs::path& source : shippedBanks()) {
        SCOPED_TRACE(source.string());
        const Bank bank = readBankSource(source);
        testing::TempFolder temp;
        const fs::path file = temp.path() / ("exported." + formatName(format));
        // The returned problems are the questions the writer left out, which the count check below
        // ties to the questions the format cannot hold.
        const std::vector<Problem> leftOut = writeFormat(format, bank, file);

        // Aiken drops every multiple-answer question and keeps the rest; for example, a bank of 10
        // with 3 such questions expects 7 back and 3 problems.
        std::vector<Question> expected;
        for (const Question& q : bank.questions)
            if (format != Format::Aiken || !q.multipleAnswer)
                expected.push_back(q);
        EXPECT_EQ(leftOut.size(), bank.questions.size() - expected.size());

        const std::string bytes = readRegularFile(file, Limits{}.maxFileBytes);
        // Detection from the written bytes alone must name the format that was written, so export
        // and detection agree.
        ASSERT_EQ(detectFormat(bytes), format);
        const Mapped back = mapToBank(readFormat(format, file, bytes, Limits{}), "exported");
        for (const Problem& p : back.problems)
            ADD_FAILURE() << problemText(p);
        const bool aiken = format == Format::Aiken;
        // The three flags are all true except under Aiken, where all are false, so the comparison
        // leaves out what that format cannot carry.
        testing::expectSameQuestions(expected, back.bank.questions, {!aiken, !aiken, !aiken});

        // And into a bank source again, which reads back the same.
        const auto written = writeBankSources({back.bank}, temp.path() / "source");
        // A second hop, through a bank source this time, must also give back the questions the
        // first hop produced.
        testing::expectSameQuestions(back.bank.questions, readBankSource(written.front()).questions);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, RoundTrip,
                         ::testing::Values(Format::Aiken, Format::Gift, Format::Csv, Format::MoodleXml, Format::Qti),
                         [](const auto& param) {
                             // Parameter names may hold only letters, digits and underscores in
                             // GoogleTest, so any hyphen in a format name is removed.
                             std::string name = formatName(param.param);
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

} // namespace
} // namespace norvane::interchange
