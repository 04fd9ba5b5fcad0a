// Costs of the store work a candidate waits for: opening the exam, drawing, saving a mark.
#include "store/Catalogue.h"
#include "store/Database.h"
#include "store/Draw.h"
#include "tests/support/FixtureStore.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

using norvane::testing::FixtureStore;
namespace store = norvane::store;

// One fixture store per bank size, built once. Every other ID is left out, so the draw meets gaps.
FixtureStore& bankOf(int questions)
{
    // The map is static, so each bank size is built on first use and then kept for the rest of the
    // run. operator[] adds an empty slot the first time a size is asked for, and that empty slot
    // is what triggers the build below.
    static std::map<int, std::unique_ptr<FixtureStore>> stores;
    auto& slot = stores[questions];
    if (!slot) {
        slot = std::make_unique<FixtureStore>("quon09.mdb", 1);
        slot->addQuestions(1, 1, questions, 7, 2);
    }
    return *slot;
}

void BM_OpenExam(benchmark::State& state)
{
    const int questions = static_cast<int>(state.range(0));
    FixtureStore& fixture = bankOf(questions);
    // Refills tblRandom with one row per question of RAV_Exam1, numbered by rowid. This happens
    // before timing starts, so every size starts from the same table whatever an earlier benchmark
    // left in it.
    fixture.exec("DELETE FROM tblRandom; INSERT INTO tblRandom (sl_no, ID) SELECT rowid, ID FROM RAV_Exam1;");
    for (auto _ : state) {
        // The database and the record set are opened again in every iteration, so the time
        // measured covers opening and not only counting.
        store::Database db = store::Database::open(fixture.dir(), fixture.fileName());
        store::RecordSet exam = db.openRecordSet(store::catalogue::examQuestions(1), store::RecordSetKind::Dynaset);
        benchmark::DoNotOptimize(exam.recordCount());
    }
    // Together with Complexity() on the registration, this lets the library fit the time against
    // bank size across the two sizes, 80 and 10000.
    state.SetComplexityN(questions);
}
BENCHMARK(BM_OpenExam)->Arg(80)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_Draw(benchmark::State& state)
{
    const int questions = static_cast<int>(state.range(0));
    const int wanted = static_cast<int>(state.range(1));
    FixtureStore& fixture = bankOf(questions);
    // The generator is made once, before the loop, so the iterations share it and each draw
    // carries on from where the previous one stopped.
    store::FixedSeedRandom random(42);
    for (auto _ : state)
        benchmark::DoNotOptimize(store::DrawQuestions(wanted, {fixture.dir(), fixture.fileName(), 1}, random));
}
// Each pair is {bank size, questions wanted}: the whole bank of 80, and 1000 questions out of
// 10000.
BENCHMARK(BM_Draw)->Args({80, 80})->Args({10000, 1000})->Unit(benchmark::kMillisecond);

void BM_SaveOnMove(benchmark::State& state)
{
    FixtureStore& fixture = bankOf(80);
    // The bank of 80 is shared with BM_OpenExam, so its draw table is reset the same way.
    fixture.exec("DELETE FROM tblRandom; INSERT INTO tblRandom (sl_no, ID) SELECT rowid, ID FROM RAV_Exam1;");
    store::Database db = store::Database::open(fixture.dir(), fixture.fileName());
    store::RecordSet exam = db.openRecordSet(store::catalogue::examQuestions(1), store::RecordSetKind::Dynaset);
    bool mark = false;
    for (auto _ : state) {
        // The mark flips each iteration, so every save writes a value different from the one
        // already stored.
        mark = !mark;
        // Going back to the first record each time means the same row is edited on every pass.
        exam.moveFirst();
        exam.setField("correctanswer1", store::Value(mark));
        exam.moveNext(); // writes the mark
    }
}
BENCHMARK(BM_SaveOnMove)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
