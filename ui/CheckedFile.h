#pragma once
// Writes a whole file and checks the write to its end: every write, the disk's own sync and the
// close, so a disk that fills up (or a device that refuses) is never taken for a saved file. A
// file is replaced whole (store::replaceFile): a failed write, or a power cut, leaves the file
// that was there before; a device (/dev/full, say) is written in place and left as it is.
#include <QByteArray>

#include <filesystem>
#include <optional>
#include <string>

namespace norvane::ui {

// Nothing when `bytes` are all in `file`; otherwise the reason, in the system's words.
std::optional<std::string> writeWholeFile(const std::filesystem::path& file, const QByteArray& bytes);

} // namespace norvane::ui
