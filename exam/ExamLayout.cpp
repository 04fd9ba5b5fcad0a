#include "exam/ExamLayout.h"

#include "study/timing/ExamTiming.h"
#include "ui/ControlName.h"
#include "ui/FormWidget.h"
#include "ui/Twips.h"

#include <QWidget>

#include <algorithm>

namespace norvane::exam {

namespace {

constexpr int kMargin = 120;
constexpr int kGap = 90;
constexpr int kButtonHeight = 375;
constexpr int kRowHeight = 315;
constexpr int kChoiceWidth = 480; // the option button or check box left of an answer

// Puts named controls of one client area at twip rectangles.
class Placer {
public:
    explicit Placer(QWidget& client)
        : client_(client), scale_(scaleOf(client)),
          width_(std::max(kExamDesignWidth, twips(client.width()))),
          height_(std::max(kExamDesignHeight, twips(client.height())))
    {
    }
    int width() const { return width_; }
    int height() const { return height_; }

    void put(const QString& name, const ui::TwipRect& at) const
    {
        if (QWidget* w = client_.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly))
            w->setGeometry(scale_.rect(at));
    }

private:
    static ui::TwipScale scaleOf(const QWidget& client)
    {
        if (auto* form = qobject_cast<const ui::FormWidget*>(client.window()))
            return form->scale();
        return ui::TwipScale::forScreen();
    }
    int twips(int pixels) const { return static_cast<int>(pixels * double(ui::kTwipsPerInch) / scale_.dpi()); }

    QWidget& client_;
    ui::TwipScale scale_;
    int width_;
    int height_;
};

// The question box and the four answer rows share the height from `top` to `bottom`: the
// question a third of it, each answer a quarter of the rest. `afterQuestion` is the room
// between the question box and the first answer row.
struct QuestionArea {
    int questionHeight;
    int firstRowTop;
    int rowHeight;
};

QuestionArea splitQuestionArea(int top, int bottom, int afterQuestion)
{
    const int room = std::max(bottom - top - afterQuestion - 3 * kGap, 2000);
    const int question = room / 3;
    return QuestionArea{question, top + question + afterQuestion, (room - question) / 4};
}

void putAnswerRows(const Placer& p, const QuestionArea& area, const int (&boxIndex)[4], bool withOptions)
{
    for (int k = 0; k < 4; ++k) {
        const int top = area.firstRowTop + k * (area.rowHeight + kGap);
        const ui::TwipRect choice{kMargin, top, kChoiceWidth, kRowHeight};
        p.put(QStringLiteral("Check%1").arg(k + 1), choice);
        if (withOptions)
            p.put(QStringLiteral("Option%1").arg(k + 1), choice);
        const int boxLeft = kMargin + kChoiceWidth + kGap;
        p.put(ui::indexedName("text2", boxIndex[k]), {boxLeft, top, p.width() - boxLeft - kMargin, area.rowHeight});
    }
}

} // namespace

void layOutExamWindow(QWidget& client)
{
    const Placer p(client);
    const int w = p.width();
    const int h = p.height();

    p.put("lblID", {kMargin, 165, 300, 255});
    p.put("Text1", {480, 120, 1100, kRowHeight});
    p.put("Label2", {1800, 165, 1100, 255});
    p.put("LblRec_Count", {2900, 165, 700, 255});
    p.put("LblPause", {3800, 120, 1500, kRowHeight});
    p.put("Label1", {w - kMargin - 1500 - kGap - 1000, 165, 1000, 255});
    p.put("lblClock", {w - kMargin - 1500, 120, 1500, kRowHeight});

    const int bottomRow = h - kMargin - kButtonHeight;
    const int endRow = bottomRow - kGap - kButtonHeight;
    p.put("cmdPrevQ", {kMargin, bottomRow, 2400, kButtonHeight});
    p.put("CmdNextQ", {kMargin + 2400 + kGap, bottomRow, 2400, kButtonHeight});
    p.put("cmdEndExam", {kMargin, endRow, 4800 + kGap, kButtonHeight});
    p.put("Command1", {w - kMargin - 2400, bottomRow, 2400, kButtonHeight});
    // Item review, in room the specified controls leave free: the mark beside the question
    // number, the list's button between the move buttons and Show Answer.
    p.put("CheckMark", {5600, 120, 2200, kRowHeight});
    p.put("cmdReviewItems", {kMargin + 4800 + 4 * kGap, bottomRow, 2000, kButtonHeight});
    // The candidate's timing, in room left free as well: the hidden clock's hint left of "Time
    // Left:", the warning line right of End Exam, the extension above Show Answer.
    const int clockCaptionLeft = w - kMargin - 1500 - kGap - 1000;
    p.put(study::timing::kClockHintName, {7400, 165, clockCaptionLeft - kGap - 7400, 255});
    const int warningLeft = kMargin + 4800 + 4 * kGap;
    p.put(study::timing::kWarningLineName,
          {warningLeft, endRow + 60, w - kMargin - 2400 - kGap - warningLeft, 255});
    p.put(study::timing::kExtendButtonName, {w - kMargin - 2400, endRow, 2400, kButtonHeight});

    constexpr int kTop = 600;
    constexpr int kExhibitWidth = 1100;
    constexpr int kInstruction = 300;
    const QuestionArea area = splitQuestionArea(kTop, endRow - 2 * kGap, 2 * kGap + kInstruction);
    p.put(ui::indexedName("text2", 0), {kMargin, kTop, w - 2 * kMargin - kGap - kExhibitWidth, area.questionHeight});
    p.put("Picture1", {w - kMargin - kExhibitWidth, kTop, kExhibitWidth, 600});
    p.put("lblBestChoice", {kMargin, kTop + area.questionHeight + kGap, w - 2 * kMargin, kInstruction});
    static constexpr int kBoxes[4] = {1, 2, 4, 5};
    putAnswerRows(p, area, kBoxes, true);
}

void layOutShowAnswerWindow(QWidget& client)
{
    const Placer p(client);
    const int w = p.width();
    const int h = p.height();

    p.put("lblID", {kMargin, 165, 300, 255});
    p.put(ui::indexedName("text2", 1), {480, 120, 1100, kRowHeight});
    p.put("Label2", {1800, 120, w - 1800 - 1500 - 2 * kMargin - kGap, 360});
    p.put("lblClock", {w - kMargin - 1500, 120, 1500, kRowHeight});

    // The explanation takes the bottom quarter, with Return to its right.
    constexpr int kTop = 600;
    constexpr int kReturnWidth = 1800;
    const int explanationHeight = std::max((h - kTop) / 4, 1200);
    const int explanationTop = h - kMargin - explanationHeight;
    const int labelTop = explanationTop - kGap - 255;
    p.put("Label1", {kMargin, labelTop, 2000, 255});
    p.put("Text3", {kMargin, explanationTop, w - 2 * kMargin - kGap - kReturnWidth, explanationHeight});
    p.put("cmdEnd", {w - kMargin - kReturnWidth, explanationTop, kReturnWidth, 495});

    const QuestionArea area = splitQuestionArea(kTop, labelTop - 2 * kGap, kGap);
    p.put(ui::indexedName("text2", 0), {kMargin, kTop, w - 2 * kMargin, area.questionHeight});
    static constexpr int kBoxes[4] = {2, 3, 4, 5};
    putAnswerRows(p, area, kBoxes, false);
}

} // namespace norvane::exam
