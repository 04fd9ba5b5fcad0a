/*
 * Formats the version line and keeps the table of the four edition profiles that
 * findEditionProfile scans by name.
 */
#include "app/EditionProfile.h"

#include <array>

namespace norvane::app {

std::string versionLine()
{
    return "Version " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "."
        + std::to_string(kVersionRevision);
}

std::span<const EditionProfile* const> allEditionProfiles()
{
    // The profiles are function-local statics, so these pointers stay valid for the program's
    // whole life.
    static const std::array<const EditionProfile*, 4> all{&quonProfile(), &veskoProfile(), &veskoDemoProfile(),
                                                          &quonDemoProfile()};
    return all;
}

const EditionProfile* findEditionProfile(const std::string& edition)
{
    for (const EditionProfile* p : allEditionProfiles())
        if (p->edition == edition)
            return p;
    return nullptr;
}

} // namespace norvane::app
