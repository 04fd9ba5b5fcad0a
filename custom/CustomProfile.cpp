#include "custom/CustomProfile.h"

#include "custom/BankFolders.h"

namespace norvane::custom {

app::EditionProfile customProfile(const BankSettings& s, const std::string& folder)
{
    app::EditionProfile p;
    p.edition = "custom-" + folder;
    p.subject = s.name;
    p.bankFolder = folder;
    p.bankCount = 1;
    p.storeFileName = storeFileName(folder);
    p.questionsPerExam = s.questionsPerExam;
    p.timeLimitMinutes = s.minutes;
    p.passMark = s.passMark;
    p.scoreSheetTitle = s.scoreSheetTitle.empty() ? s.name : s.scoreSheetTitle;
    p.namePromptDefault = "Candidate's Name";
    p.noticeText = "You will have " + std::to_string(s.questionsPerExam) + " questions and have to answer in "
        + std::to_string(s.minutes) + " minutes or less. ";
    p.examMenu = {{{s.name, true}, {"", false}, {"", false}}};
    p.reviewMenu = {{{"Review " + s.name, true}, {"", false}, {"", false}}};
    p.examWindowCaptions = {s.name, "", ""};
    p.reviewWindowCaptions = {"Review - " + s.name, "", ""};
    p.wrongAnswersCaptions = {s.name + " wrong answers", "", ""};
    p.showAnswerCaption = "Show Answer";
    p.exhibitCaption = "Exhibit";
    p.aboutDescription = s.aboutText;
    p.splashDisclaimerLabel = "Software Agreement (EULA) and Disclaimer";
    // Over the drawn questions, counting the right ones and counting the wrong ones give the
    // same score; the single-bank statements count the right ones.
    p.scoreBasis = app::ScoreBasis::CorrectAnswers;
    p.catalogueStyle = store::CatalogueStyle::SingleBank;
    p.scoreDrawnOnly = true;
    p.categorySlots = kMostCategories;
    return p;
}

} // namespace norvane::custom
