/*
 * Defines the quon_demo profile: one operating-systems bank of 15 questions in 15 minutes, pass
 * mark 700, on the CorrectAnswers basis.
 */
#include "app/EditionProfile.h"

namespace norvane::app {

const EditionProfile& quonDemoProfile()
{
    // bankCount 1 makes isSingleBank true and lets hasBank accept only bank 1. The second and
    // third menu entries are disabled to match, and every caption array repeats its one text, so
    // any bank index a window uses finds the demo caption. As a static it is built once and its
    // address stays valid for allEditionProfiles; scoreDrawnOnly and categorySlots keep their
    // defaults.
    static const EditionProfile profile{
        .edition = "quon_demo",
        .subject = "operating systems",
        .bankFolder = "os",
        .bankCount = 1,
        .storeFileName = "quon009.mdb",
        .questionsPerExam = 15,
        .timeLimitMinutes = 15,
        .passMark = 700,
        .scoreSheetTitle = "Tarvik Opearating Systems Exam",
        .namePromptDefault = "Candidate's Name",
        .noticeText = "You will have 15 questions and have to answer in 15 minutes or less. ",
        .examMenu = {{{"Tarvik Operating Systems &Exam #1 Demo", true},
                      {"Tarvik Operating Systems  E&xam #2", false},
                      {"Tarvik Operating Systems Ex&am #3", false}}},
        .reviewMenu = {{{"&Review Exam #1 Demo", true}, {"Rev&iew Exam #2", false}, {"Revi&ew Exam #3", false}}},
        .examWindowCaptions = {"Demo Exam", "Demo Exam", "Demo Exam"},
        .reviewWindowCaptions = {"Review - Demo Exam ", "Review - Demo Exam ", "Review - Demo Exam "},
        .wrongAnswersCaptions = {"Correct Answers -Demo Exam", "Correct Answers -Demo Exam", "Correct Answers -Demo Exam"},
        .showAnswerCaption = "Show Answer!",
        .exhibitCaption = "Image",
        .aboutDescription = "This demo edition holds 15 questions to be answered in 15 minutes or less, and they "
                            "cover the exam objectives of Tarvik Operating Systems.",
        .splashDisclaimerLabel = "Software Agreement (EULA) and  Disclaimer",
        .scoreBasis = ScoreBasis::CorrectAnswers,
        .catalogueStyle = store::CatalogueStyle::SingleBank,
    };
    return profile;
}

} // namespace norvane::app
