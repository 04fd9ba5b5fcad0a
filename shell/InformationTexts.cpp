/*
 * Holds the four fixed texts of the information screens as raw string literals and returns one by
 * screen number. The first call copies them into a function-local static array of std::string.
 * After that, each call only indexes the array, and the references handed out stay valid until the
 * program ends. The array order (Navigation, Certification, Read Me, Ordering) is the screen
 * numbering used by the information screens and their window names.
 */
#include "shell/InformationTexts.h"

#include <stdexcept>

namespace norvane::shell {

namespace {

// The Navigation text covers the main window's menus, the review and exam windows, the score
// report, printing and keyboard use. It describes buttons, captions and access keys of other
// windows as plain prose, so renaming one of those controls needs the matching edit here. Blank
// lines inside the raw literal become paragraph breaks in the multi-line box.
const char* const kNavigation = R"(FINDING YOUR WAY AROUND NORVANE

The main window has three menus: Exam, Review and Help.

REVIEW: STUDY A BANK WITH ITS ANSWERS
The Review menu gives a quick review of every exam bank. Each question is shown with its four answers, the correct answers ticked, and an explanation below. Use "Next Question" and "Previous Question" to move through the bank; a clock at the top right shows how long you have been studying. Where a question comes with a picture, the Exhibit button shows it. "End" takes you back to the main window; the next time you open the same review it starts again at question 1.

EXAM: TAKE A SIMULATED TEST
The Exam menu runs the simulated tests. You type your name, read the test information and the note about the number of questions and the time allowed, and then the exam begins. The questions are drawn at random from the bank.
- A countdown at the top right shows the time left. "Pause Timer" stops it and "Restart Timer" starts it again.
- Questions that have one correct answer show round option buttons; questions with several correct answers show check boxes. The instruction line tells you how many to choose.
- "Next Question" and "Previous Question" move through the exam; you may go back and change an answer at any time.
- "Show Answer Now !" shows the correct answers and the explanation of the question on screen.
- "End Exam" ends the exam at any time. When the countdown reaches zero the exam ends by itself.

YOUR SCORE
At the end you see your score out of 1000, the pass mark, whether you passed, and how you did in each section of the exam. From the score report you can review the correct answers of every question you answered wrongly, with explanations, and go back to the score report.

PRINTING
The score report and the wrong-answers review can be printed on your default printer.

USING THE KEYBOARD
Every choice can be made from the keyboard. Hold Alt and press the underlined letter of a menu or button (Alt+N for "Next Question", for example). Tab moves to the next control and Shift+Tab to the previous one; Space ticks a check box or presses a button; Enter presses the button that has the focus.

FEEDBACK
We would like to hear what you think of Norvane and of its questions. Write to feedback@norvane.example, and tell us the exam and the question number where it helps.
)";

// The Certification text gives each edition's question counts, times and pass marks as plain
// prose. These figures are not read from any edition profile, so they must be changed by hand
// whenever an edition's figures change.
const char* const kCertification = R"(ABOUT THE CERTIFICATION AND THESE PRACTICE TESTS

THE SIMULATED TESTS
Norvane comes in four editions:
- Operating Systems: three practice exams of 80 questions each, 90 minutes per exam, pass mark 700 out of 1000.
- Core Hardware: three practice exams of 67 questions each, 60 minutes per exam, pass mark 760 out of 1000.
- Operating Systems Demo: one practice exam of 15 questions in 15 minutes, pass mark 700 out of 1000.
- Core Hardware Demo: one practice exam of 15 questions in 15 minutes, pass mark 760 out of 1000.

THE REAL EXAMS
The Tarvik certification is earned by passing two exams, Core Hardware and Operating Systems. Each real exam has between 65 and 90 multiple-choice questions and lasts between 60 and 90 minutes. Tarvik sets the number of questions, the time and the passing score of each exam and changes them from time to time, so check the current figures when you book your exam.

THE PASS MARK
The pass mark shown on the score report is indicative only. It tells you whether you are near the level the real exam asks for; it is no promise of the result of the real exam.

WHEN TO TAKE THE SIMULATED TESTS
Study the subject first, with your course books and the Review menu. Take a simulated test when you think you are ready, under exam conditions: in one sitting, without notes, and without "Show Answer Now !". Then review your wrong answers, study those topics again, and take the next test. When you pass every practice exam comfortably, you are ready to book the real one.

THE QUESTIONS
The questions follow the published objectives of the Tarvik exams, section by section. The section-wise results on the score report show which objectives need more work.

TAKING THE EXAM
- Read every question to the end, and every answer, before you choose.
- Note whether the question asks for one answer or for several.
- Answer every question: a wrong answer costs nothing, an unanswered question is always wrong.
- Rule out the answers you know are wrong, then choose among the rest.
- Keep an eye on the clock; do not spend too long on one question. Mark the hard ones in your mind and come back to them.

FEEDBACK
Tell us about a question you think is wrong or unclear: feedback@norvane.example.
)";

// The Read Me text is shown in an unlocked box, so the candidate can type into it. Its last line
// tells the candidate that typed notes are not saved. The numbered contents list at the top must
// match the numbered section headings below it.
const char* const kReadMe = R"(Welcome to Norvane, the practice-exam simulator for the Tarvik computer-technician certification.

CONTENTS
1. Introduction
2. Installation and removal
3. Ordering information
4. Technical support
5. Distribution license
6. Legal notice
7. Feedback

1. INTRODUCTION
Norvane helps you prepare for the Tarvik exams. It runs timed practice exams drawn at random from its question banks, scores them out of 1000 with section-wise results, lets you review the questions you answered wrongly, and lets you study every bank with its answers and explanations. See Help > Navigation for how to use it.

2. INSTALLATION AND REMOVAL
Norvane is installed with your system's package tool and started from the desktop's menu. The installed question banks are shared by everyone on the computer and cannot be changed, so at your first start Norvane makes your own copy of them, with the exhibit pictures and these help pages, in the folder .local/share/norvane in your home folder (one folder per edition, for example .local/share/norvane/quon). Your answers are kept there, readable by you only. When an update brings new question banks, your copy is replaced at the next start and the previous one is kept beside it as, for example, quon.backup; only the newest backup is kept.
To start an edition afresh, close it and delete its folder in .local/share/norvane: the next start makes a new copy. To remove Norvane, remove it with the package tool you installed it with; then delete .local/share/norvane in your home folder to remove your copies too.

3. ORDERING INFORMATION
The demo editions hold one practice exam of 15 questions. The full editions hold three exams of 67 or 80 questions each. See Help > Ordering for how to order.

4. TECHNICAL SUPPORT
If Norvane does not start, or tells you that it cannot open its question bank, make sure that the question bank file is in your copy's folder in .local/share/norvane and that you may read and write it, or start the edition afresh as told under Installation and removal. For anything else write to support@norvane.example with the edition, the version (Help > About) and what you saw.

5. DISTRIBUTION LICENSE
The demo editions may be copied and passed on free of charge, unchanged and complete. The full editions are licensed to one candidate and may not be copied or passed on.

6. LEGAL NOTICE
Norvane is provided as it is, without warranty of any kind. The publisher is not liable for any loss arising from its use. Tarvik is named only to describe the exams these tests prepare for; Norvane is not made or endorsed by Tarvik. Passing these practice tests does not guarantee passing the real exam.

7. FEEDBACK
We welcome your comments and corrections: feedback@norvane.example.

You may type your own notes in this box while the program runs; they are not saved.
)";

// The Ordering text is shown on the Ordering screen in a multi-line box without scroll bars. The
// ordering-page link it refers to sits just under that box, so the text has to fit the box's
// height.
const char* const kOrdering = R"(HOW TO ORDER THE FULL EDITIONS OF NORVANE

On line, by credit or debit card: visit the ordering page below; your order is confirmed at once.

By telephone: +1 555 0100 (Monday to Friday, 9:00 to 17:00). By fax: +1 555 0101; send your name, address, the edition you want and your card details.

By check or money order: send it, made out to our ordering agent, Norvane Orders, P.O. Box 1000, with your name, address and the edition you want. Your copy is sent when the payment has cleared.
)";

} // namespace

// Accepts screen 1 to 4. Any other number throws std::out_of_range naming it; for example, 0 gives
// "no information screen 0".
const std::string& informationText(int screen)
{
    // A function-local static is initialised once, and by the language rules that initialisation
    // is thread-safe. It makes std::string copies of the four literals.
    static const std::string texts[] = {kNavigation, kCertification, kReadMe, kOrdering};
    if (screen < 1 || screen > 4)
        throw std::out_of_range("no information screen " + std::to_string(screen));
    return texts[screen - 1];
}

} // namespace norvane::shell
