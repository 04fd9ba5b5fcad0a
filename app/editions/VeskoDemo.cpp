/*
 * Defines the vesko_demo profile: one core-hardware bank of 15 questions in 15 minutes, pass mark
 * 760, on the CorrectAnswers basis and the SingleBank catalogue style.
 */
#include "app/EditionProfile.h"

namespace norvane::app {

const EditionProfile& veskoDemoProfile()
{
    // With bankCount 1, only bank 1 passes hasBank, and the disabled second and third menu entries
    // agree with that. Each caption array repeats one text, so any index reads the demo caption.
    // As a function-local static built on the first call, its address can be kept by
    // allEditionProfiles. scoreDrawnOnly and categorySlots keep their defaults, and the notice
    // repeats 15 and 15 in its own text.
    static const EditionProfile profile{
        .edition = "vesko_demo",
        .subject = "core hardware",
        .bankFolder = "hardware",
        .bankCount = 1,
        .storeFileName = "vesko009.mdb",
        .questionsPerExam = 15,
        .timeLimitMinutes = 15,
        .passMark = 760,
        .scoreSheetTitle = "Tarvik Core Hardware Technologies Exam",
        .namePromptDefault = "Candidate's Name",
        .noticeText = "You will have 15 questions and have to answer in 15 minutes or less. ",
        .examMenu = {{{"Tarvik Core Hardware &Exam #1 Demo", true},
                      {"Tarvik Core Hardware E&xam #2", false},
                      {"Tarvik Core Hardware Ex&am #3", false}}},
        .reviewMenu = {{{"&Review Exam #1 Demo", true}, {"Rev&iew Exam #2", false}, {"Revi&ew Exam #3", false}}},
        .examWindowCaptions = {"Demo Exam", "Demo Exam", "Demo Exam"},
        .reviewWindowCaptions = {"Review - Demo Exam ", "Review - Demo Exam ", "Review - Demo Exam "},
        .wrongAnswersCaptions = {"Correct Answers -Demo Exam", "Correct Answers -Demo Exam", "Correct Answers -Demo Exam"},
        .showAnswerCaption = "Show Answer!",
        .exhibitCaption = "Image",
        .aboutDescription = "This demo edition holds 15 questions, most of them with explanations, covering the "
                            "exam objectives of Tarvik Core Hardware.",
        .splashDisclaimerLabel = "Software Agreement (EULA) and  Disclaimer",
        .scoreBasis = ScoreBasis::CorrectAnswers,
        .catalogueStyle = store::CatalogueStyle::SingleBank,
    };
    return profile;
}

} // namespace norvane::app
