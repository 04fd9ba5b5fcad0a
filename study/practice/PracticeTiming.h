#pragma once
// How long a practice set may take. The one place its countdown's limit is worked out: the
// study timing options (untimed among them) come in here.
#include "app/EditionProfile.h"

namespace norvane::study::practice {

// The edition's time per question (its time limit over its questions per exam) times n,
// rounded up to a whole minute: 18 questions of quon (90 minutes for 80) get 21 minutes.
int practiceMinutes(const app::EditionProfile& profile, int questions);

} // namespace norvane::study::practice
