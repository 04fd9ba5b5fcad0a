#pragma once
// The history's messages to the candidate: each names the file by its whole path (and the
// damaged copy set aside, when there is one) and says what became of it.
#include "history/HistoryFile.h"

#include "ui/MessageService.h"

#include <string>

namespace norvane::history {

// The file as the candidate finds it: its whole path, however the program named it.
std::string wholePath(const std::filesystem::path& file);

// "The score history "<path>" could not be read (<reason>)." without a box: the window shows it.
std::string notReadText(const HistoryError& failure);

void tellNotSaved(ui::MessageService& messages, const HistoryError& failure);
void tellNotRead(ui::MessageService& messages, const HistoryError& failure);
void tellNotCleared(ui::MessageService& messages, const HistoryError& failure);
// `failure` is why the file was set aside; `aside` where it went.
void tellSetAside(ui::MessageService& messages, const HistoryError& failure, const std::filesystem::path& aside);

} // namespace norvane::history
