/*
 * Copies the edition's time limit and pass mark into the run state; SetScoreTitle also fills the
 * labels, so a pass mark of 760 gives the line "760/1000".
 */
#include "app/RunState.h"

namespace norvane::app {

void SetExamMinutes(RunState& run, const EditionProfile& profile)
{
    run.examMinutes = profile.timeLimitMinutes;
}

void SetScoreTitle(RunState& run, const EditionProfile& profile, const ScoreTitleLabels& labels)
{
    if (labels.setExamTitle)
        labels.setExamTitle(profile.scoreSheetTitle);
    run.passScore = profile.passMark;
    if (labels.setPassScore)
        labels.setPassScore(std::to_string(run.passScore) + "/1000");
}

} // namespace norvane::app
