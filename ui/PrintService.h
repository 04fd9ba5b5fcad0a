#pragma once
// Prints a window's client area, as drawn, on the default printer without a dialog.
class QWidget;

namespace norvane::ui {

class PrintService {
public:
    virtual ~PrintService() = default;
    // False when nothing could be printed (no printer, or the printer refused the job).
    virtual bool printClientArea(QWidget& clientArea) = 0;
};

} // namespace norvane::ui
