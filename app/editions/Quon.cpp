/*
 * Defines the quon edition's profile: three operating-systems banks, 80 questions in 90 minutes,
 * pass mark 700.
 */
#include "app/EditionProfile.h"

namespace norvane::app {

const EditionProfile& quonProfile()
{
    // A function-local static, built on the first call and returned by reference after that, so
    // the pointer allEditionProfiles keeps stays valid. Fields not named here, scoreDrawnOnly and
    // categorySlots, keep their defaults of false and 10. The notice and about texts spell out 80
    // and 90 themselves, so a change to questionsPerExam or timeLimitMinutes must be made in that
    // text too.
    static const EditionProfile profile{
        .edition = "quon",
        .subject = "operating systems",
        .bankFolder = "os",
        .bankCount = 3,
        .storeFileName = "quon09.mdb",
        .questionsPerExam = 80,
        .timeLimitMinutes = 90,
        .passMark = 700,
        .scoreSheetTitle = "Tarvik OS Practice Exam",
        .namePromptDefault = "Name1",
        .noticeText = "You will have 80 questions and have to answer in 90 minutes or less. ",
        .examMenu = {{{"Tarvik Operating Systems E&xam #1", true},
                      {"Tarvik Operating Systems E&xam #2", true},
                      {"Tarvik Operating Systems Ex&am #3", true}}},
        .reviewMenu = {{{"Re&view Exam #1", true}, {"Rev&iew Exam #2", true}, {"Revi&ew Exam #3", true}}},
        .examWindowCaptions = {"Exam #1", "Exam #2", "Exam #3"},
        .reviewWindowCaptions = {"Review - Exam #1", "Review - Exam #2", "Review - Exam #3"},
        .wrongAnswersCaptions = {"Exam #1 wrong answers", "Exam #2 wrong answers", "Exam #3 wrong answers"},
        .showAnswerCaption = "Show Answer",
        .exhibitCaption = "Exhibit",
        .aboutDescription = "Each of the three practice exams has 80 questions to be answered in 90 minutes or "
                            "less, and together they cover the exam objectives of Tarvik Operating Systems.",
        .splashDisclaimerLabel = "Software Agreement (EULA) and Disclaimer",
        .scoreBasis = ScoreBasis::WrongAnswers,
        .catalogueStyle = store::CatalogueStyle::QuonThreeBank,
    };
    return profile;
}

} // namespace norvane::app
