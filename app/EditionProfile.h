#pragma once
// The constants that make one program of the four editions. Plain data, no toolkit types:
// the store compiler reads them too.
#include "app/Version.h"
#include "store/Catalogue.h"

#include <array>
#include <span>
#include <string>

namespace norvane::app {

inline constexpr const char* kApplicationTitle = "Norvane";
// "Version 2.6.0" (app/Version.h), as the splash and the About box show it.
std::string versionLine();

enum class ScoreBasis { WrongAnswers, CorrectAnswers };

struct MenuEntry {
    std::string caption;
    bool enabled = true;
};

struct EditionProfile {
    std::string edition;   // program name: quon, vesko, vesko_demo, quon_demo
    std::string subject;   // "operating systems" or "core hardware"
    std::string bankFolder; // the subject's folder of bank sources: os or hardware
    int bankCount = 3;
    std::string storeFileName;
    int questionsPerExam = 0;
    int timeLimitMinutes = 0;
    int passMark = 0;
    std::string scoreSheetTitle;
    std::string namePromptDefault;
    std::string noticeText;
    std::array<MenuEntry, 3> examMenu;
    std::array<MenuEntry, 3> reviewMenu;
    std::array<std::string, 3> examWindowCaptions;   // single-bank: "Demo Exam" for bank 1
    std::array<std::string, 3> reviewWindowCaptions;
    std::array<std::string, 3> wrongAnswersCaptions;
    std::string showAnswerCaption;
    std::string exhibitCaption;
    std::string aboutDescription;
    std::string splashDisclaimerLabel; // the test-information screen's agreement label
    ScoreBasis scoreBasis = ScoreBasis::WrongAnswers;
    store::CatalogueStyle catalogueStyle = store::CatalogueStyle::QuonThreeBank;
    // A bank larger than its exam (the user's own banks) is scored, and its wrong answers
    // reviewed, over the drawn questions only; the shipped banks are exactly one exam each.
    bool scoreDrawnOnly = false;
    // The score sheet's category places: the rows of cat it works out; more is refused.
    int categorySlots = 10;

    bool isSingleBank() const { return bankCount == 1; }
    // True for the banks this edition has: 1..bankCount.
    bool hasBank(int bank) const { return bank >= 1 && bank <= bankCount; }
};

// The four editions' profiles, each defined in app/editions/.
const EditionProfile& quonProfile();
const EditionProfile& veskoProfile();
const EditionProfile& veskoDemoProfile();
const EditionProfile& quonDemoProfile();
std::span<const EditionProfile* const> allEditionProfiles();
// The profile by program name, or nullptr.
const EditionProfile* findEditionProfile(const std::string& edition);

// The profile of the program being built: each program links exactly one definition of it
// (app/editions/select_<edition>.cpp).
const EditionProfile& editionProfile();

} // namespace norvane::app
