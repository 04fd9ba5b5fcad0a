// Makes this program the vesko edition.
#include "app/EditionProfile.h"

namespace norvane::app {

const EditionProfile& editionProfile()
{
    return veskoProfile();
}

} // namespace norvane::app
