#pragma once
// The History window: every kept attempt of this program (newest first), a chart of the score
// per exam against the pass mark, the categories of the latest attempt beside the earlier ones
// (weakest first), and the questions missed three times or more. "Export..." saves the
// attempts and their categories as CSV; "Clear History..." empties the history once the
// candidate says yes. Each chart carries a text summary for screen readers.
#include "history/HistoryFile.h"
#include "ui/Window.h"

#include <QPointer>

class QChartView;
class QLabel;
class QTableView;
class QTableWidget;

namespace norvane::app {
class AppContext;
}

namespace norvane::history {

class AttemptsModel;

class frmHistory : public ui::Window {
public:
    explicit frmHistory(app::AppContext& context);

    // "Export...": false when nothing was written (cancelled, or the file failed).
    bool exportCsv();
    // "Clear History...": false when the candidate said no or the history could not be cleared.
    bool clearHistory();
    // Reads the history again and shows it.
    void reload();

    const HistorySummary& summary() const { return summary_; }

protected:
    ui::FormLook formLook() const override;
    void createControls(ui::FormBuilder& builder) override;
    void onLoad() override;
    void onUnload() override;

private:
    HistorySummary readSummary();
    void layOut();
    void showSummary();

    app::AppContext& context_;
    HistorySummary summary_;

    QPointer<QLabel> lblSummary_;
    QPointer<QLabel> lblAttempts_;
    QPointer<QLabel> lblScores_;
    QPointer<QLabel> lblCategories_;
    QPointer<QLabel> lblMissed_;
    QPointer<QTableView> tblAttempts_;
    QPointer<QChartView> chtScores_;
    QPointer<QChartView> chtCategories_;
    QPointer<QTableWidget> tblMissed_;
    QPointer<QWidget> buttons_[3];
    AttemptsModel* model_ = nullptr;
};

} // namespace norvane::history
