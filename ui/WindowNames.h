#pragma once
// Every window's fixed name, in one table that every window family reads. These are the
// registry's keys: a family reaches another family's windows by these names, never through
// their classes, and a program without one of them is asked with canShow. One row a window:
// its name, then which window opens it.
#include <string>

namespace norvane::ui {

inline constexpr const char* kMainWindow = "Form1";          // the program's start; the windows that lead back
inline constexpr const char* kTestInformation = "frmSplash"; // the main window's Exam menu
inline constexpr const char* kNotice = "Dialog";             // the test-information screen's OK
inline constexpr const char* kAboutBox = "frmAbout";         // the main window's Help menu
inline constexpr const char* kExamWindow = "Form211";        // the notice's OK
inline constexpr const char* kShowAnswerWindow = "Form5";    // the exam window's Show Answer
inline constexpr const char* kExhibitViewer = "Form2C";      // the Exhibit picture of the exam, bank review and wrong-answers windows
inline constexpr const char* kScoreSheet = "Form3";          // the exam window's End Exam; the wrong-answers review's return
inline constexpr const char* kItemReview = "frmItemReview";  // the exam window's Review Items
inline constexpr const char* kHistory = "frmHistory";        // the main window's Review menu, Score History
inline constexpr const char* kPractice = "frmPractice";      // the main window's Study menu; the History window's Practice These
inline constexpr const char* kTiming = "frmTiming";          // the main window's Study menu, Timing

// Families of like windows: one class, one name a bank or a screen.
std::string informationWindow(int screen); // Form31..Form34 (Navigation, Certification, Read Me, Ordering): the main window's Help menu
std::string bankReviewWindow(int bank);    // Form11..Form13: the main window's Review menu
std::string wrongAnswersWindow(int bank);  // Form41..Form43: the score sheet

} // namespace norvane::ui
