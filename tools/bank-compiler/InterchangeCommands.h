#pragma once
// The bank tool's import and export commands: other tools' question files to a bank source, and
// a bank source to another tool's format. Each returns the process's exit code.
#include <iosfwd>
#include <string>
#include <vector>

namespace norvane::tools {

// import [--format F] FILE... -o FOLDER [--strict]: 0 nothing refused, 1 some refused (the rest
// written unless --strict), 2 nothing could be read (usage, unreadable, not a bank in any format)
// or the folder cannot be written.
int runImport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// export --format F SOURCE.yaml -o FILE: 0 everything written, 1 some questions left out (each
// named), 2 usage, an unreadable source or a file that cannot be written.
int runExport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace norvane::tools
