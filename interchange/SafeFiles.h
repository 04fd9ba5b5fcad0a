#pragma once
// Files an import or export writes, and pictures it reads beside a file, for names that come
// from untrusted input: only plain names are used, nothing follows a symbolic link, nothing is
// written outside the folder chosen, and nothing already there is overwritten by surprise.
#include "interchange/Limits.h"
#include "interchange/Model.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace norvane::interchange {

// A name safe to create in a folder, from the last part of `name`: ASCII letters, digits, '.', '-' and '_' kept, anything
// else '_', no leading dot, never empty (`fallback` then).
std::string plainFileName(std::string_view name, std::string_view fallback);

// True when `name` is a plain file name as written (no folder part, no "..", no leading dot).
bool isPlainFileName(std::string_view name);

// Creates `folder` when missing; throws std::runtime_error when it is not a real folder (a link
// included) or, with `mustBeEmpty`, when it holds anything.
void prepareFolder(const std::filesystem::path& folder, bool mustBeEmpty);

// Writes a new file `name` (a plain name, or "sub/name" with a plain folder made here) inside
// `folder`, never through a link and never over an existing file; throws std::runtime_error
// with the reason.
void writeNewFile(const std::filesystem::path& folder, const std::string& name, std::string_view bytes);

// Writes `file` whole (replacing it), through a temporary beside it; a link at `file` is refused.
void replaceFile(const std::filesystem::path& file, std::string_view bytes);

// Reads a regular file (no link) of at most `maxBytes`; throws std::runtime_error with the reason.
std::string readRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

// The picture `name` beside a file being read (in `folder`): a plain name of a regular file
// within the size bound. On failure returns nothing and says why in `why`.
std::optional<Picture> loadPictureBeside(const std::filesystem::path& folder, const std::string& name,
                                         const Limits& limits, std::string& why);

} // namespace norvane::interchange
