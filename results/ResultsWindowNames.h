#pragma once
// The fixed names of the windows the results reach. The exam's windows are reached by name
// through the registry only, never by their classes.
#include <string>

namespace norvane::results {

inline constexpr const char* kScoreSheet = "Form3";
inline constexpr const char* kMainWindow = "Form1";
inline constexpr const char* kExamWindow = "Form211";
inline constexpr const char* kShowAnswerWindow = "Form5";
inline constexpr const char* kExhibitViewer = "Form2C";

// Form41, Form42, Form43: the wrong-answers review of bank 1, 2, 3.
inline std::string wrongAnswersWindow(int bank)
{
    return "Form4" + std::to_string(bank);
}

} // namespace norvane::results
