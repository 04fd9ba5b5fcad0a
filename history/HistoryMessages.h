#pragma once
// The history's messages to the candidate: each names the file and says what became of it.
#include "history/HistoryFile.h"

#include "ui/MessageService.h"

namespace norvane::history {

void tellNotSaved(ui::MessageService& messages, const HistoryError& failure);
void tellNotRead(ui::MessageService& messages, const HistoryError& failure);
void tellSetAside(ui::MessageService& messages, const std::filesystem::path& file, const std::filesystem::path& aside);

} // namespace norvane::history
