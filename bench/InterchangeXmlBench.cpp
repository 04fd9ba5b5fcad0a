// Importing a QTI content package and a Moodle XML file of N questions (read, then mapped into a
// bank), the work `bank-compiler import` does before it writes the bank source. Every tenth
// question carries a small picture, every fourth is multiple-answer.
#include "interchange/Mapping.h"
#include "interchange/MoodleXml.h"
#include "interchange/Qti.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;
using namespace norvane::interchange;

namespace {

// Builds the bank both importers read back, cycling categories by i % 3, so question 1 is
// Networking and question 3 Hardware. The stem's & and the answer's <disk> are characters XML must
// escape.
Bank bankOf(int questions)
{
    Bank bank;
    bank.name = "bench";
    bank.categories = {"Hardware", "Networking", "Security"};
    for (int i = 1; i <= questions; ++i) {
        Question q;
        q.id = i;
        q.category = bank.categories[static_cast<std::size_t>(i % 3)];
        q.multipleAnswer = i % 4 == 0;
        q.stem = "Question " + std::to_string(i)
            + ": a technician replaces a failed drive in a RAID 5 array & the rebuild stops at 40%. "
              "Which step should the technician take next?";
        q.answers = {"Check the event log for <disk> errors", "Replace the controller's battery",
                     "Rebuild the array from backup", "Update the firmware of every drive"};
        // Every fourth question marks answers 1 and 3; the others mark 1 + i % 4, so question 6
        // marks {3} and question 8, being multiple-answer, marks {1, 3}.
        q.correct = q.multipleAnswer ? std::vector<int>{1, 3} : std::vector<int>{1 + i % 4};
        q.explanation = "The log names the failing disk.\n\nThe other steps do not address the rebuild.";
        // Every tenth question carries a 2,000-byte picture, so 10,000 questions hold 1,000
        // pictures.
        if (i % 10 == 0)
            q.picture = Picture{"exhibit" + std::to_string(i) + ".svg", std::string(2000, 'x')};
        bank.questions.push_back(std::move(q));
    }
    return bank;
}

// One package per count for the whole process: an empty path in the static map means it is not yet
// written. The pid in the name keeps two runs at once from sharing a file.
const fs::path& packageOf(int questions)
{
    static std::map<int, fs::path> packages;
    auto& path = packages[questions];
    if (path.empty()) {
        path = fs::temp_directory_path()
            / ("norvane-bench-" + std::to_string(::getpid()) + "-" + std::to_string(questions) + ".zip");
        writeQtiPackage(bankOf(questions), path);
    }
    return path;
}

void BM_ImportQtiPackage(benchmark::State& state)
{
    const int questions = static_cast<int>(state.range(0));
    // The package is written here, before the loop, so only reading and mapping are timed.
    const fs::path& zip = packageOf(questions);
    for (auto _ : state) {
        const Mapped mapped = mapToBank(readQtiPackage(zip, {}), "bench");
        // Each pass checks the count, so an import that drops questions is reported as an error
        // rather than timed.
        if (static_cast<int>(mapped.bank.questions.size()) != questions)
            state.SkipWithError("questions were lost");
    }
    state.SetComplexityN(questions);
    state.counters["package_bytes"] = static_cast<double>(fs::file_size(zip));
}
BENCHMARK(BM_ImportQtiPackage)->Arg(1000)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ImportMoodleXml(benchmark::State& state)
{
    const int questions = static_cast<int>(state.range(0));
    // The XML text is made once, outside the loop, and read from memory on each pass.
    const std::string xml = writeMoodleXml(bankOf(questions));
    for (auto _ : state) {
        const Mapped mapped = mapToBank(readMoodleXml("bench.xml", xml, {}), "bench");
        if (static_cast<int>(mapped.bank.questions.size()) != questions)
            state.SkipWithError("questions were lost");
    }
    state.SetComplexityN(questions);
}
BENCHMARK(BM_ImportMoodleXml)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Cleanup goes through packageOf, so a count that a filter skipped is written here and then
    // removed.
    for (int n : {1000, 2500, 5000, 10000})
        fs::remove(packageOf(n));
    return 0;
}
