// Makes this program the quon edition.
#include "app/EditionProfile.h"

namespace norvane::app {

const EditionProfile& editionProfile()
{
    return quonProfile();
}

} // namespace norvane::app
