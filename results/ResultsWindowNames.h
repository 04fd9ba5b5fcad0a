#pragma once
// The fixed names of the windows the results reach. The exam's windows are reached by name
// through the registry only, never by their classes.
#include "exam/ExamWindowNames.h"

namespace norvane::results {

inline constexpr const char* kMainWindow = "Form1";
using exam::kExamWindowName;
using exam::kExhibitViewerName;
using exam::kScoreSheetName;
using exam::kShowAnswerWindowName;
using exam::wrongAnswersWindowName; // Form41, Form42, Form43

} // namespace norvane::results
