// Each program must carry exactly its edition's constants: these are literal copies of the
// texts the editions show, misspellings, doubled and trailing blanks included.
#include "app/EditionProfile.h"
#include "app/RunState.h"

#include <gtest/gtest.h>

namespace norvane::app {
namespace {

// One row per edition. The single `enabled` array is checked against both the exam menu and the
// review menu, so both menus of an edition must enable the same slots.
struct Expected {
    std::string edition;
    int bankCount;
    std::string storeFileName;
    int questionsPerExam, timeLimitMinutes, passMark;
    std::string scoreSheetTitle, namePromptDefault, noticeText;
    std::array<std::string, 3> examMenu;
    std::array<bool, 3> enabled;
    std::array<std::string, 3> reviewMenu;
    std::string examCaption1, reviewCaption1, wrongCaption1, showAnswer, exhibit, disclaimerLabel;
    ScoreBasis basis;
};

// Each row is looked up by its edition name and compared field by field. The size check below
// makes any extra or missing profile fail, so a new edition cannot skip this comparison.
TEST(EditionProfile, EachEditionCarriesItsOwnConstants)
{
    // The two full editions have three banks, all three menu slots enabled and scoring by wrong
    // answers. The two demos have one bank, only the first slot enabled, 15 questions in 15
    // minutes, and scoring by correct answers.
    const Expected table[] = {
        {"quon", 3, "quon09.mdb", 80, 90, 700, "Tarvik OS Practice Exam", "Name1",
         "You will have 80 questions and have to answer in 90 minutes or less. ",
         {"Tarvik Operating Systems E&xam #1", "Tarvik Operating Systems E&xam #2", "Tarvik Operating Systems Ex&am #3"},
         {true, true, true},
         {"Re&view Exam #1", "Rev&iew Exam #2", "Revi&ew Exam #3"},
         "Exam #1", "Review - Exam #1", "Exam #1 wrong answers", "Show Answer", "Exhibit",
         "Software Agreement (EULA) and Disclaimer", ScoreBasis::WrongAnswers},
        {"vesko", 3, "vesko09.mdb", 67, 60, 760, "Tarvik Core Hardware Tech. Exam", "Candidate's Name",
         "You will have 67 questions and have to answer in 60 minutes or less. ",
         {"Tarvik Core Hardware E&xam #1", "Tarvik Core Hardware E&xam #2", "Tarvik Core Hardware Ex&am #3"},
         {true, true, true},
         {"Re&view Exam #1", "Rev&iew Exam #2", "Revi&ew Exam #3"},
         "Exam #1", "Review - Exam #1", "Exam #1 wrong answers", "Show Answer", "Exhibit",
         "Software Agreement (EULA) and Disclaimer", ScoreBasis::WrongAnswers},
        {"vesko_demo", 1, "vesko009.mdb", 15, 15, 760, "Tarvik Core Hardware Technologies Exam", "Candidate's Name",
         "You will have 15 questions and have to answer in 15 minutes or less. ",
         {"Tarvik Core Hardware &Exam #1 Demo", "Tarvik Core Hardware E&xam #2", "Tarvik Core Hardware Ex&am #3"},
         {true, false, false},
         {"&Review Exam #1 Demo", "Rev&iew Exam #2", "Revi&ew Exam #3"},
         "Demo Exam", "Review - Demo Exam ", "Correct Answers -Demo Exam", "Show Answer!", "Image",
         "Software Agreement (EULA) and  Disclaimer", ScoreBasis::CorrectAnswers},
        {"quon_demo", 1, "quon009.mdb", 15, 15, 700, "Tarvik Opearating Systems Exam", "Candidate's Name",
         "You will have 15 questions and have to answer in 15 minutes or less. ",
         {"Tarvik Operating Systems &Exam #1 Demo", "Tarvik Operating Systems  E&xam #2", "Tarvik Operating Systems Ex&am #3"},
         {true, false, false},
         {"&Review Exam #1 Demo", "Rev&iew Exam #2", "Revi&ew Exam #3"},
         "Demo Exam", "Review - Demo Exam ", "Correct Answers -Demo Exam", "Show Answer!", "Image",
         "Software Agreement (EULA) and  Disclaimer", ScoreBasis::CorrectAnswers},
    };
    // ASSERT stops here if the profile list and the table differ in length, before any row is
    // looked up.
    ASSERT_EQ(allEditionProfiles().size(), std::size(table));
    for (const Expected& e : table) {
        // The same expectations run four times, so each failure is labelled with the edition it
        // came from.
        SCOPED_TRACE(e.edition);
        const EditionProfile* p = findEditionProfile(e.edition);
        // ASSERT rather than EXPECT, because every later line dereferences p.
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->bankCount, e.bankCount);
        EXPECT_EQ(p->storeFileName, e.storeFileName);
        EXPECT_EQ(p->questionsPerExam, e.questionsPerExam);
        EXPECT_EQ(p->timeLimitMinutes, e.timeLimitMinutes);
        EXPECT_EQ(p->passMark, e.passMark);
        EXPECT_EQ(p->scoreSheetTitle, e.scoreSheetTitle);
        EXPECT_EQ(p->namePromptDefault, e.namePromptDefault);
        EXPECT_EQ(p->noticeText, e.noticeText);
        // All three menu slots are checked whatever bankCount is. The demos' disabled slots 2 and
        // 3 still carry their captions.
        for (int b = 0; b < 3; ++b) {
            EXPECT_EQ(p->examMenu[b].caption, e.examMenu[b]);
            EXPECT_EQ(p->examMenu[b].enabled, e.enabled[b]);
            EXPECT_EQ(p->reviewMenu[b].caption, e.reviewMenu[b]);
            EXPECT_EQ(p->reviewMenu[b].enabled, e.enabled[b]);
        }
        // Only the first window caption is compared for every edition. Later captions exist only
        // where bankCount is 3 and are checked in the block below.
        EXPECT_EQ(p->examWindowCaptions[0], e.examCaption1);
        EXPECT_EQ(p->reviewWindowCaptions[0], e.reviewCaption1);
        EXPECT_EQ(p->wrongAnswersCaptions[0], e.wrongCaption1);
        EXPECT_EQ(p->showAnswerCaption, e.showAnswer);
        EXPECT_EQ(p->exhibitCaption, e.exhibit);
        EXPECT_EQ(p->splashDisclaimerLabel, e.disclaimerLabel);
        EXPECT_EQ(p->scoreBasis, e.basis);
        // The about text is not fixed here, only required to be non-empty.
        EXPECT_FALSE(p->aboutDescription.empty());
        // For three-bank editions, the later captions follow the numbering of the first. For
        // example, index 2 gives "Exam #3" and index 1 gives "Review - Exam #2".
        if (p->bankCount == 3) {
            EXPECT_EQ(p->examWindowCaptions[2], "Exam #3");
            EXPECT_EQ(p->reviewWindowCaptions[1], "Review - Exam #2");
            EXPECT_EQ(p->wrongAnswersCaptions[2], "Exam #3 wrong answers");
        }
    }
    // Title and version do not vary by edition, so they are checked once, outside the loop.
    EXPECT_EQ(std::string(kApplicationTitle), "Norvane");
    EXPECT_EQ(versionLine(), "Version 2.6.0");
}

TEST(RunState, StartsEmptyAndTheModuleRoutinesCopyTheProfile)
{
    // A default-constructed RunState holds zeros and empty strings until a routine copies a
    // profile in.
    RunState run;
    EXPECT_EQ(run.examCode, 0);
    EXPECT_EQ(run.wrongReviewCode, 0);
    EXPECT_EQ(run.candidateName, "");
    EXPECT_EQ(run.questionNumber, 0);
    EXPECT_EQ(run.passScore, 0);
    EXPECT_EQ(run.examMinutes, 0);
    EXPECT_EQ(run.examQuestionCount, 0);
    EXPECT_EQ(run.exhibitPath, "");

    // SetExamMinutes takes timeLimitMinutes from the profile, which is 60 for vesko in the table
    // above.
    SetExamMinutes(run, veskoProfile());
    EXPECT_EQ(run.examMinutes, 60);

    // Each profile accessor is paired with the score-sheet title and pass line it must produce.
    // The pass line is passMark over 1000, for example 760/1000 for both vesko editions.
    const struct {
        const EditionProfile& profile;
        const char* title;
        const char* line;
    } cases[] = {{quonProfile(), "Tarvik OS Practice Exam", "700/1000"},
                 {quonDemoProfile(), "Tarvik Opearating Systems Exam", "700/1000"},
                 {veskoProfile(), "Tarvik Core Hardware Tech. Exam", "760/1000"},
                 {veskoDemoProfile(), "Tarvik Core Hardware Technologies Exam", "760/1000"}};
    // The same run is reused across cases, so each case overwrites the passScore left by the
    // previous one.
    for (const auto& c : cases) {
        std::vector<std::string> order;
        // The two callbacks record the order they fire in. The pass callback also reads
        // run.passScore at call time, so the test shows that SetScoreTitle has already stored the
        // profile's passMark before it reports the pass line.
        SetScoreTitle(run, c.profile,
                      {[&](const std::string& t) { order.push_back("title:" + t); },
                       [&](const std::string& p) { order.push_back("pass:" + p + " at " + std::to_string(run.passScore)); }});
        // Title first, then pass. For quon the pair is "title:Tarvik OS Practice Exam" followed by
        // "pass:700/1000 at 700".
        EXPECT_EQ(order, (std::vector<std::string>{std::string("title:") + c.title,
                                                   std::string("pass:") + c.line + " at " + std::to_string(c.profile.passMark)}));
    }
}

} // namespace
} // namespace norvane::app
