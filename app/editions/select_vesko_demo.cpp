// Makes this program the vesko_demo edition.
#include "app/EditionProfile.h"

namespace norvane::app {

const EditionProfile& editionProfile()
{
    return veskoDemoProfile();
}

} // namespace norvane::app
