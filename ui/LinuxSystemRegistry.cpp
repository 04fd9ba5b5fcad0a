/*
 * Answers registry calls for one key. openKey accepts it only for the local-machine root with read
 * access, and only when a listed program is found in the search folders; it keeps that program's
 * path. queryValue copies the path out for the value "PATH", and closeKey clears it.
 */
#include "ui/LinuxSystemRegistry.h"

#include <QStandardPaths>

#include <algorithm>
#include <cstring>

namespace norvane::ui {

namespace {
constexpr SystemRegistry::Key kToolKey = 1;
const char* const kToolPrograms[] = {"hardinfo2", "hardinfo", "kinfocenter", "lshw-gtk"};
} // namespace

LinuxSystemRegistry::LinuxSystemRegistry(QStringList searchFolders) : searchFolders_(std::move(searchFolders)) {}

const char* LinuxSystemRegistry::toolKeyName()
{
    return "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
}

QString LinuxSystemRegistry::findTool() const
{
    // The list is searched in order, so an earlier program wins even when a later one is also
    // installed.
    for (const char* program : kToolPrograms) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(program), searchFolders_);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

std::optional<SystemRegistry::Key> LinuxSystemRegistry::openKey(RegistryRoot root, const std::string& keyName,
                                                                std::uint32_t access)
{
    // Only reading is ever possible here.
    if (root != RegistryRoot::LocalMachine || keyName != toolKeyName() || access != kRegistryReadAccess)
        return std::nullopt;
    const QString tool = findTool();
    if (tool.isEmpty())
        return std::nullopt;
    toolPath_ = tool.toStdString();
    return kToolKey;
}

std::optional<SystemRegistry::Query> LinuxSystemRegistry::queryValue(Key key, const std::string& valueName,
                                                                     std::vector<char>& buffer)
{
    if (key != kToolKey || valueName != "PATH")
        return std::nullopt;
    // A registry string comes with its closing zero.
    const std::size_t size = toolPath_.size() + 1;
    // A buffer too small for the path plus its closing zero gets no answer, not a cut-off path;
    // e.g. a 20-character path needs 21 bytes.
    if (size > buffer.size())
        return std::nullopt;
    std::memcpy(buffer.data(), toolPath_.c_str(), size);
    return Query{kRegistryString, static_cast<std::uint32_t>(size)};
}

void LinuxSystemRegistry::closeKey(Key key)
{
    if (key == kToolKey)
        toolPath_.clear();
}

} // namespace norvane::ui
