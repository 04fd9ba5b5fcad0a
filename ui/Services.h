#pragma once
// The services every window may use, handed to the application context at startup: the real
// ones in the programs, scripted doubles in tests and tools.
#include "ui/BrowserService.h"
#include "ui/InputService.h"
#include "ui/MessageService.h"
#include "ui/PictureService.h"
#include "ui/PrintService.h"
#include "ui/ProgramStarter.h"
#include "ui/SystemRegistry.h"

namespace norvane::ui {

struct Services {
    MessageService& messages;
    InputService& input;
    PrintService& printer;
    BrowserService& browser;
    PictureService& pictures;
    ProgramStarter& programs;
    SystemRegistry& registry;
};

} // namespace norvane::ui
