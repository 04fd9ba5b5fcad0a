#pragma once
// The registry on a system that has none. It knows one key: the system-information tool's
// "PATH", which it answers with the first system-information program found on the search path
// (hardinfo2, hardinfo, kinfocenter, lshw-gtk). Every other key, and that key when no such
// program is installed, cannot be opened, so System Info says it is unavailable.
#include "ui/SystemRegistry.h"

#include <QStringList>

namespace norvane::ui {

class LinuxSystemRegistry : public SystemRegistry {
public:
    // Empty `searchFolders`: the folders of the PATH environment variable.
    explicit LinuxSystemRegistry(QStringList searchFolders = {});

    static const char* toolKeyName(); // "SOFTWARE\Microsoft\Shared Tools\MSINFO"

    std::optional<Key> openKey(RegistryRoot root, const std::string& keyName, std::uint32_t access) override;
    std::optional<Query> queryValue(Key key, const std::string& valueName, std::vector<char>& buffer) override;
    void closeKey(Key key) override;

private:
    QString findTool() const;

    QStringList searchFolders_;
    std::string toolPath_; // of the open key
};

} // namespace norvane::ui
