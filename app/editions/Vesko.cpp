/*
 * Defines the vesko edition's profile: three core-hardware banks, 67 questions in 60 minutes, pass
 * mark 760, shown as 760/1000 on the score sheet.
 */
#include "app/EditionProfile.h"

namespace norvane::app {

const EditionProfile& veskoProfile()
{
    // Besides its numbers, it differs from quon in the VeskoThreeBank catalogue style and the
    // "Candidate's Name" prompt default. It is built once as a function-local static, so its
    // address stays valid for allEditionProfiles. Fields not named keep their defaults:
    // scoreDrawnOnly false and categorySlots 10. The notice and about texts spell out 67 and 60
    // themselves.
    static const EditionProfile profile{
        .edition = "vesko",
        .subject = "core hardware",
        .bankFolder = "hardware",
        .bankCount = 3,
        .storeFileName = "vesko09.mdb",
        .questionsPerExam = 67,
        .timeLimitMinutes = 60,
        .passMark = 760,
        .scoreSheetTitle = "Tarvik Core Hardware Tech. Exam",
        .namePromptDefault = "Candidate's Name",
        .noticeText = "You will have 67 questions and have to answer in 60 minutes or less. ",
        .examMenu = {{{"Tarvik Core Hardware E&xam #1", true},
                      {"Tarvik Core Hardware E&xam #2", true},
                      {"Tarvik Core Hardware Ex&am #3", true}}},
        .reviewMenu = {{{"Re&view Exam #1", true}, {"Rev&iew Exam #2", true}, {"Revi&ew Exam #3", true}}},
        .examWindowCaptions = {"Exam #1", "Exam #2", "Exam #3"},
        .reviewWindowCaptions = {"Review - Exam #1", "Review - Exam #2", "Review - Exam #3"},
        .wrongAnswersCaptions = {"Exam #1 wrong answers", "Exam #2 wrong answers", "Exam #3 wrong answers"},
        .showAnswerCaption = "Show Answer",
        .exhibitCaption = "Exhibit",
        .aboutDescription = "Each of the three practice exams has 67 questions to be answered in 60 minutes or "
                            "less, and together they cover the exam objectives of Tarvik Core Hardware.",
        .splashDisclaimerLabel = "Software Agreement (EULA) and Disclaimer",
        .scoreBasis = ScoreBasis::WrongAnswers,
        .catalogueStyle = store::CatalogueStyle::VeskoThreeBank,
    };
    return profile;
}

} // namespace norvane::app
