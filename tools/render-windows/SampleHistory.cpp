/*
 * Appends twelve sample attempts, one per day ending a day ago, to the folder's score history and
 * then folds the file. Scores are fixed, and each attempt's four categories and twelve answers
 * vary with its index n.
 */
#include "tools/render-windows/SampleHistory.h"

#include "history/HistoryFile.h"

#include <ctime>

namespace norvane::tools {

void writeSampleHistory(const app::EditionProfile& profile, const std::filesystem::path& folder)
{
    const char* const categories[] = {"Installing and upgrading", "Troubleshooting", "Security", "Networks"};
    const int scores[] = {612, 655, 640, 701, 688, 735, 760, 742, 790, 810, 776, 735};
    history::HistoryFile file(folder);
    const std::time_t now = std::time(nullptr);
    int n = 0;
    for (int score : scores) {
        history::Attempt a;
        // Attempt n lies 12 - n days back, so the first is 12 days old and the last is 1 day old.
        a.takenUtc = now - (12 - n) * 86400L;
        a.program = profile.edition;
        // Three-bank editions cycle exams 1, 2, 3; single-bank editions always use exam 1.
        a.exam = profile.isSingleBank() ? 1 : 1 + n % 3;
        a.candidate = "Sample Candidate";
        a.score = score;
        a.passMark = profile.passMark;
        a.passed = score >= profile.passMark;
        a.questions = profile.questionsPerExam;
        a.secondsUsed = 1800 + 97L * n;
        for (int c = 0; c < 4; ++c)
            a.categories.push_back({c, categories[c], 20 - 4 * c, (20 - 4 * c) * (40 + 12 * c + 3 * n) / 100,
                                    40 + 12 * c + 3 * n});
        for (int q = 1; q <= 12; ++q)
            a.answers.push_back({q, q % 4, "2", (q + n) % 3 != 0 && q > 2});
        file.append(a);
        ++n;
    }
    file.fold();
}

} // namespace norvane::tools
