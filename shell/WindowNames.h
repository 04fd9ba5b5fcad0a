#pragma once
// The fixed names of the windows the main window and the launch flow open.
#include <string>

namespace norvane::shell {

inline constexpr const char* kMainWindow = "Form1";
inline constexpr const char* kTestInformation = "frmSplash";
inline constexpr const char* kNotice = "Dialog";
inline constexpr const char* kExamWindow = "Form211";
inline constexpr const char* kAboutBox = "frmAbout";
inline constexpr const char* kHistoryWindow = "frmHistory";

// Form11, Form12, Form13: the bank review windows.
std::string bankReviewWindow(int bank);
// Form31 .. Form34: Navigation, Certification, Read Me, Ordering.
std::string informationWindow(int screen);

} // namespace norvane::shell
