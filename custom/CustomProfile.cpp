#include "custom/CustomProfile.h"

#include "custom/BankFolders.h"

namespace norvane::custom {

namespace {
// What every bank of the user's shares: one bank, scored over the drawn questions.
app::EditionProfile commonProfile()
{
    app::EditionProfile p;
    p.bankCount = 1;
    p.namePromptDefault = "Candidate's Name";
    p.showAnswerCaption = "Show Answer";
    p.exhibitCaption = "Exhibit";
    p.splashDisclaimerLabel = "Software Agreement (EULA) and Disclaimer";
    // Over the drawn questions, counting the right ones and counting the wrong ones give the
    // same score; the single-bank statements count the right ones.
    p.scoreBasis = app::ScoreBasis::CorrectAnswers;
    p.catalogueStyle = store::CatalogueStyle::SingleBank;
    p.scoreDrawnOnly = true;
    p.categorySlots = kMostCategories;
    return p;
}
} // namespace

app::EditionProfile noBankProfile()
{
    app::EditionProfile p = commonProfile();
    p.edition = kProgramName;
    p.subject = "your own questions";
    p.storeFileName = std::string(kBanksFolder) + "/none/" + kStoreName;
    p.scoreSheetTitle = "Norvane";
    p.aboutDescription = "Practice exams on your own question banks: open a file of questions with Study, "
                         "Open Question Bank.";
    return p;
}

app::EditionProfile customProfile(const BankSettings& s, const std::string& folder)
{
    app::EditionProfile p = commonProfile();
    p.edition = "custom-" + folder;
    p.subject = s.name;
    p.bankFolder = folder;
    p.storeFileName = storeFileName(folder);
    p.questionsPerExam = s.questionsPerExam;
    p.timeLimitMinutes = s.minutes;
    p.passMark = s.passMark;
    p.scoreSheetTitle = s.scoreSheetTitle.empty() ? s.name : s.scoreSheetTitle;
    p.noticeText = "You will have " + std::to_string(s.questionsPerExam) + " questions and have to answer in "
        + std::to_string(s.minutes) + " minutes or less. ";
    p.examMenu = {{{s.name, true}, {"", false}, {"", false}}};
    p.reviewMenu = {{{"Review " + s.name, true}, {"", false}, {"", false}}};
    p.examWindowCaptions = {s.name, "", ""};
    p.reviewWindowCaptions = {"Review - " + s.name, "", ""};
    p.wrongAnswersCaptions = {s.name + " wrong answers", "", ""};
    p.aboutDescription = s.aboutText;
    return p;
}

} // namespace norvane::custom
