// Importing a large GIFT file: reading and mapping 1,000 to 10,000 questions (the 10,000 should
// take well under 2 s, and the time should grow in step with the count). The file is made here
// in memory: four answers, a category every 50 questions, a multiple-answer every fifth.
#include "interchange/Gift.h"
#include "interchange/Mapping.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string giftFile(int questions)
{
    std::string text;
    for (int k = 1; k <= questions; ++k) {
        if (k % 50 == 1)
            text += "$CATEGORY: $course$/top/Category " + std::to_string(k / 50) + "\n\n";
        text += "::Q" + std::to_string(k) + ":: A technician finds that question " + std::to_string(k)
            + " needs an answer\\: which setting should change first? {\n";
        if (k % 5 == 0)
            text += "\t~%50%First setting\n\t~%-100%Second setting\n\t~%50%Third setting\n\t~%-100%Fourth setting\n";
        else
            text += "\t=First setting#right\n\t~Second setting\n\t~Third setting\n\t~Fourth setting\n";
        text += "\t####The first setting is the one the symptom points to; the others come later.\n}\n\n";
    }
    return text;
}

void importGift(benchmark::State& state)
{
    const std::string text = giftFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const norvane::interchange::Mapped mapped =
            norvane::interchange::mapToBank(norvane::interchange::readGift("bench.gift", text, {}), "bench");
        benchmark::DoNotOptimize(mapped.bank.questions.data());
        if (mapped.bank.questions.size() != static_cast<size_t>(state.range(0)))
            state.SkipWithError("not every question imported");
    }
    state.SetComplexityN(state.range(0));
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(importGift)->Arg(1000)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
