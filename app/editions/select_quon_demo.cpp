// Makes this program the quon_demo edition.
#include "app/EditionProfile.h"

namespace norvane::app {

const EditionProfile& editionProfile()
{
    return quonDemoProfile();
}

} // namespace norvane::app
