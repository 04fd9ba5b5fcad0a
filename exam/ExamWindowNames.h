#pragma once
// The fixed names of the exam's windows and of the windows an exhibit's Return leads back to.
#include <string>

namespace norvane::exam {

inline constexpr const char* kExamWindowName = "Form211";
inline constexpr const char* kShowAnswerWindowName = "Form5";
inline constexpr const char* kExhibitViewerName = "Form2C";
inline constexpr const char* kScoreSheetName = "Form3";
inline constexpr const char* kItemReviewName = "frmItemReview";

// Form41, Form42, Form43: the wrong-answers review of a bank.
std::string wrongAnswersWindowName(int bank);
// Form11, Form12, Form13: the bank review of a bank.
std::string bankReviewWindowName(int bank);

} // namespace norvane::exam
