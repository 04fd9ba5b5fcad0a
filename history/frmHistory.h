#pragma once
// The History window: every kept attempt of this program (newest first), a chart of the score
// per exam against the pass mark, the categories of the latest attempt beside the earlier ones
// (weakest first), and the questions missed three times or more. The charts are drawn right
// after the window's first paint, so ten thousand attempts open as fast as one. "Export..." saves the
// attempts and their categories as CSV; "Clear History..." empties the history once the
// candidate says yes. Each chart carries a text summary for screen readers.
#include "history/HistoryFile.h"
#include "ui/Window.h"

#include <QPointer>

#include <optional>

class QChartView;
class QLabel;
class QTableView;

namespace norvane::app {
class AppContext;
}

namespace norvane::history {

class AttemptsModel;
class MissedModel;

class frmHistory : public ui::Window {
public:
    explicit frmHistory(app::AppContext& context);

    // "Export...": false when nothing was written (cancelled, or the file failed).
    bool exportCsv();
    // "Clear History...": false when the candidate said no or the history could not be cleared.
    bool clearHistory();
    // "Practice These...": the Practice dialog on the chosen attempt's bank, the questions
    // answered wrongly ticked.
    void practiceThese();
    // Reads the history again and shows it.
    void reload();

    const HistoryOverview& overview() const { return overview_; }

protected:
    ui::FormLook formLook() const override;
    void createControls(ui::FormBuilder& builder) override;
    void onLoad() override;
    void onUnload() override;

private:
    HistoryOverview readOverview();
    std::vector<ScorePoint> readScores();
    // Makes the chart views in their places, or draws them again with what the file holds now.
    void drawCharts();
    void describeCharts();
    std::vector<Attempt> readOlder(std::int64_t beforeId, int count);
    int lastPassMark() const;
    void layOut();
    void showSummary();

    app::AppContext& context_;
    HistoryOverview overview_;
    // Why the history could not be read when it was last read; the window shows it in place of
    // the summary and offers neither Export nor Clear, which would work on what it cannot see.
    std::optional<HistoryError> unreadable_;

    QPointer<QLabel> lblSummary_;
    QPointer<QLabel> lblAttempts_;
    QPointer<QLabel> lblScores_;
    QPointer<QLabel> lblCategories_;
    QPointer<QLabel> lblMissed_;
    QPointer<QTableView> tblAttempts_;
    QPointer<QChartView> chtScores_;
    QPointer<QChartView> chtCategories_;
    // Where the charts stand until they are drawn.
    QPointer<QWidget> scoresPlace_;
    QPointer<QWidget> categoriesPlace_;
    QPointer<ui::Timer> chartsTimer_;
    QPointer<QTableView> tblMissed_;
    QPointer<QWidget> buttons_[4];
    AttemptsModel* model_ = nullptr;
    MissedModel* missedModel_ = nullptr;
};

} // namespace norvane::history
