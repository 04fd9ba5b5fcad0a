#include "history/frmHistory.h"

#include "app/AppContext.h"
#include "history/AttemptsModel.h"
#include "history/HistoryCharts.h"
#include "history/HistoryCsv.h"
#include "history/HistoryMessages.h"
#include "history/HistoryText.h"
#include "history/MissedModel.h"
#include "ui/AccessibleControls.h"
#include "ui/AccessibleName.h"
#include "ui/CheckedFile.h"
#include "ui/FirstPaintWatcher.h"
#include "ui/FormBuilder.h"
#include "ui/ResizeWatcher.h"
#include "ui/Timer.h"
#include "ui/WindowNames.h"

#include <QChartView>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTableView>

#include <fstream>
#include <iterator>

namespace norvane::history {

namespace {
// Rows of the attempts table read at a time: more than a maximised window shows.
constexpr int kPageRows = 200;

QChartView* chartView(QWidget* parent, QChart* chart, const char* name, const QString& accessibleName)
{
    auto* view = new QChartView(chart, parent);
    ui::showAsOnePicture(*view);
    view->setObjectName(QString::fromLatin1(name));
    view->setRenderHint(QPainter::Antialiasing);
    view->setFocusPolicy(Qt::StrongFocus);
    ui::setAccessibleName(*view, accessibleName);
    view->show();
    return view;
}

// A chart's place until it is drawn: blank, as the chart's own background.
QWidget* chartPlace(QWidget* parent)
{
    auto* place = new QWidget(parent);
    place->setAutoFillBackground(true);
    QPalette palette = place->palette();
    palette.setColor(QPalette::Window, Qt::white);
    place->setPalette(palette);
    place->show();
    return place;
}

void replaceChart(QChartView& view, QChart* chart)
{
    QChart* old = view.chart();
    view.setChart(chart);
    delete old;
}

QLabel* titleOver(ui::FormBuilder& b, const char* name, const char* text, QWidget* buddy)
{
    QLabel* label = b.label(name, QString::fromUtf8(text), {0, 0, 2000, 255});
    label->setBuddy(buddy);
    ui::setFont(*label, {.family = "MS Sans Serif", .points = 9.75, .bold = true});
    return label;
}
} // namespace

frmHistory::frmHistory(app::AppContext& context) : ui::Window(context.windows, ui::kHistory), context_(context) {}

ui::FormLook frmHistory::formLook() const
{
    return ui::FormLook{
        .caption = "Score History",
        .style = ui::WindowStyle::Maximised,
        // Opens maximised; restored, it fits a 1024 by 768 screen.
        .clientWidthTwips = 12000,
        .clientHeightTwips = 9000,
        .backColour = ui::colours::kLightGrey,
    };
}

void frmHistory::createControls(ui::FormBuilder& b)
{
    QWidget* client = b.client();
    lblSummary_ = b.label("lblSummary", QString(), {0, 0, 6000, 300});
    ui::setFont(*lblSummary_, {.family = "MS Sans Serif", .points = 12, .bold = true});

    tblAttempts_ = new QTableView(client);
    tblAttempts_->setObjectName(QStringLiteral("tblAttempts"));
    model_ = new AttemptsModel(tblAttempts_, kPageRows,
                               [this](std::int64_t beforeId, int count) { return readOlder(beforeId, count); });
    tblAttempts_->setModel(model_);
    tblAttempts_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblAttempts_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One line a row: a long name is cut short with an ellipsis (its tooltip has it whole), and
    // no cell is laid out for wrapping.
    tblAttempts_->setWordWrap(false);
    // The arrows move in the table; Tab goes on to the next part of the window.
    tblAttempts_->setTabKeyNavigation(false);
    tblAttempts_->verticalHeader()->setDefaultSectionSize(tblAttempts_->fontMetrics().height() + 6);
    tblAttempts_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tblAttempts_->verticalHeader()->hide();
    // Widths from the font, not from the rows: ten thousand rows open as fast as one. The name
    // takes what room is left, so the restored window shows every column without scrolling.
    const QFontMetrics metrics = tblAttempts_->fontMetrics();
    const int dateWidth = metrics.horizontalAdvance(QString::fromStdString(localText(1796000000))) + 24;
    const int widths[] = {dateWidth, metrics.horizontalAdvance(QStringLiteral("Exam")) + 16, 0,
                          metrics.horizontalAdvance(QStringLiteral("Score")) + 16,
                          metrics.horizontalAdvance(QStringLiteral("Verdict")) + 16,
                          metrics.horizontalAdvance(QStringLiteral("Time used")) + 16,
                          metrics.horizontalAdvance(QStringLiteral("Practice")) + 16,
                          metrics.horizontalAdvance(QStringLiteral("\u00d71.25 +100 min")) + 16};
    for (int column = 0; column < static_cast<int>(std::size(widths)); ++column)
        if (widths[column] > 0)
            tblAttempts_->setColumnWidth(column, widths[column]);
    tblAttempts_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    ui::setAccessibleName(*tblAttempts_, QStringLiteral("Attempts, newest first"));
    tblAttempts_->show();

    overview_ = readOverview();
    scoresPlace_ = chartPlace(client);
    categoriesPlace_ = chartPlace(client);
    // Every score is read and charted once the window is on screen: the first paint shows the
    // table, the summary and the most missed at once, and the charts follow.
    chartsTimer_ = b.timer("tmrCharts", 1, false, [this] { drawCharts(); });
    new ui::FirstPaintWatcher(*scoresPlace_, [timer = chartsTimer_] {
        if (timer)
            timer->setEnabled(true);
    });

    tblMissed_ = new QTableView(client);
    tblMissed_->setObjectName(QStringLiteral("tblMissed"));
    missedModel_ = new MissedModel(tblMissed_);
    tblMissed_->setModel(missedModel_);
    tblMissed_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblMissed_->setWordWrap(false);
    tblMissed_->setTabKeyNavigation(false);
    tblMissed_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblMissed_->horizontalHeader()->setStretchLastSection(true);
    tblMissed_->verticalHeader()->hide();
    tblMissed_->verticalHeader()->setDefaultSectionSize(tblMissed_->fontMetrics().height() + 6);
    tblMissed_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int column = 0; column < 3; ++column)
        tblMissed_->setColumnWidth(column, tblMissed_->fontMetrics().horizontalAdvance(QStringLiteral("Times wrong")) + 16);
    ui::setAccessibleName(*tblMissed_, QStringLiteral("Most missed questions"));
    tblMissed_->show();

    lblAttempts_ = titleOver(b, "lblAttempts", "&Attempts", tblAttempts_);
    // The charts' titles take the charts as buddies once they are drawn.
    lblScores_ = titleOver(b, "lblScores", "&Scores per exam", nullptr);
    lblCategories_ = titleOver(b, "lblCategories", "Ca&tegories, weakest first", nullptr);
    lblMissed_ = titleOver(b, "lblMissed", "&Most missed", tblMissed_);

    buttons_[0] = b.commandButton("cmdExport", QStringLiteral("&Export..."), {0, 0, 1800, 400}, [this] { exportCsv(); });
    buttons_[1] = b.commandButton("cmdClear", QStringLiteral("C&lear History..."), {0, 0, 1800, 400},
                                  [this] { clearHistory(); });
    // The questions this history says are missed, offered again in the Practice dialog.
    buttons_[2] = b.commandButton("cmdPractice", QStringLiteral("&Practice These..."), {0, 0, 1800, 400},
                                  [this] { practiceThese(); });
    buttons_[3] = b.commandButton("cmdClose", QStringLiteral("&Close"), {0, 0, 1800, 400}, [this] { unload(); },
                                  ui::ButtonRole::Cancel);

    // Tab goes down the left column, then the right (once drawn), then the buttons.
    QWidget::setTabOrder(tblAttempts_, tblMissed_);
    QWidget::setTabOrder(tblMissed_, buttons_[0]);
    QWidget::setTabOrder(buttons_[0], buttons_[1]);
    QWidget::setTabOrder(buttons_[1], buttons_[2]);
    QWidget::setTabOrder(buttons_[2], buttons_[3]);

    new ui::ResizeWatcher(*client, [this] { layOut(); });
    layOut();
}

void frmHistory::layOut()
{
    if (!tblAttempts_)
        return;
    QWidget* client = tblAttempts_->parentWidget();
    const int w = client->width();
    const int h = client->height();
    const int m = 8;
    const int line = lblAttempts_->sizeHint().height();
    const int buttonH = buttons_[0]->sizeHint().height() + 6;
    const int buttonW = std::max({150, buttons_[1]->sizeHint().width() + 20, buttons_[2]->sizeHint().width() + 20});

    // A reason the history could not be read may take more than one line.
    const int summaryH =
        lblSummary_->wordWrap() ? lblSummary_->heightForWidth(w - 2 * m) : lblSummary_->sizeHint().height();
    lblSummary_->setGeometry(m, m, w - 2 * m, summaryH);
    const int top = lblSummary_->geometry().bottom() + m;
    const int bottom = h - m - buttonH - m;
    const int leftW = (w - 3 * m) / 2;
    const int rightX = m + leftW + m;
    const int rightW = w - rightX - m;
    // The lower row is the taller: the categories chart has a row for each category.
    const int upperH = (bottom - top - m) * 9 / 20;
    const int lowerTop = top + upperH + m;
    const int lowerH = bottom - lowerTop;

    auto place = [line, m](QLabel* label, QWidget* body, int x, int y, int width, int height) {
        label->setGeometry(x, y, width, line);
        body->setGeometry(x, y + line + m / 2, width, std::max(0, height - line - m / 2));
    };
    place(lblAttempts_, tblAttempts_, m, top, leftW, upperH);
    place(lblMissed_, tblMissed_, m, lowerTop, leftW, lowerH);
    // A chart, or its place until it is drawn.
    const auto chartArea = [](QChartView* chart, QWidget* place) { return chart ? chart : place; };
    place(lblScores_, chartArea(chtScores_, scoresPlace_), rightX, top, rightW, upperH);
    place(lblCategories_, chartArea(chtCategories_, categoriesPlace_), rightX, lowerTop, rightW, lowerH);
    const int buttonCount = static_cast<int>(std::size(buttons_));
    for (int i = 0; i < buttonCount; ++i)
        buttons_[i]->setGeometry(w - m - (buttonCount - i) * (buttonW + m) + m, h - m - buttonH, buttonW, buttonH);
    if (chtCategories_)
        fitCategoryLabels(*chtCategories_->chart(), overview_.categories, chtCategories_->width());
}

void frmHistory::onLoad()
{
    showSummary();
}

HistoryOverview frmHistory::readOverview()
{
    unreadable_.reset();
    try {
        return HistoryFile(context_.workDir).readOverview(context_.profile.edition, kPageRows);
    } catch (const HistoryError& failure) {
        // Said in the window itself, where the attempts would be, for as long as it is open.
        unreadable_ = failure;
        return {};
    }
}

std::vector<ScorePoint> frmHistory::readScores()
{
    if (unreadable_)
        return {};
    try {
        return HistoryFile(context_.workDir).readScores(context_.profile.edition);
    } catch (const HistoryError& failure) {
        // The file went bad since the first view was read: said where the summary stands.
        unreadable_ = failure;
        showSummary();
        return {};
    }
}

void frmHistory::drawCharts()
{
    if (chartsTimer_)
        chartsTimer_->setEnabled(false);
    const std::vector<ScorePoint> scores = readScores();
    if (chtScores_) {
        replaceChart(*chtScores_, scoreChart(scores, lastPassMark()));
        replaceChart(*chtCategories_, categoryChart(overview_.categories));
    } else {
        QWidget* client = scoresPlace_->parentWidget();
        chtScores_ = chartView(client, scoreChart(scores, lastPassMark()), "chtScores",
                               QStringLiteral("Score per exam chart"));
        chtCategories_ = chartView(client, categoryChart(overview_.categories), "chtCategories",
                                   QStringLiteral("Categories chart"));
        delete scoresPlace_;
        delete categoriesPlace_;
        lblScores_->setBuddy(chtScores_);
        lblCategories_->setBuddy(chtCategories_);
        QWidget::setTabOrder(tblMissed_, chtScores_);
        QWidget::setTabOrder(chtScores_, chtCategories_);
        QWidget::setTabOrder(chtCategories_, buttons_[0]);
    }
    layOut();
    describeCharts();
}

void frmHistory::describeCharts()
{
    if (!chtScores_)
        return;
    chtScores_->setAccessibleDescription(lblSummary_->text());
    const QString categories = QString::fromStdString(categorySummary(overview_.categories));
    chtCategories_->setAccessibleDescription(categories);
    chtCategories_->setToolTip(categories);
}

std::vector<Attempt> frmHistory::readOlder(std::int64_t beforeId, int count)
{
    try {
        return HistoryFile(context_.workDir).readOlder(context_.profile.edition, beforeId, count);
    } catch (const HistoryError& failure) {
        // Told once: the table ends at the rows it has.
        tellNotRead(context_.services.messages, failure);
        return {};
    }
}

int frmHistory::lastPassMark() const
{
    return overview_.newest.empty() ? 0 : overview_.newest.front().passMark;
}

void frmHistory::onUnload()
{
    model_ = nullptr;
    missedModel_ = nullptr;
}

void frmHistory::reload()
{
    overview_ = readOverview();
    showSummary();
    // Charts not drawn yet are drawn from the file as it is then.
    if (chtScores_)
        drawCharts();
}

void frmHistory::showSummary()
{
    if (!model_)
        return;
    model_->setAttempts(overview_.newest, overview_.attemptCount());

    const QString scores =
        QString::fromStdString(unreadable_ ? notReadText(*unreadable_) : scoreSummary(overview_));
    lblSummary_->setText(scores);
    lblSummary_->setWordWrap(unreadable_.has_value());
    buttons_[0]->setEnabled(!unreadable_);
    buttons_[1]->setEnabled(!unreadable_);
    layOut();
    describeCharts();

    missedModel_->setQuestions(overview_.mostMissed);
    tblMissed_->setAccessibleDescription(
        overview_.mostMissed.empty() ? QStringLiteral("No question missed three times or more")
                                     : QStringLiteral("%1 questions missed three times or more").arg(overview_.mostMissed.size()));
}

void frmHistory::practiceThese()
{
    // The bank of the attempt chosen in the table, else of the newest attempt.
    int bank = overview_.newest.empty() ? 1 : overview_.newest.front().exam;
    if (const QModelIndex chosen = tblAttempts_->currentIndex(); chosen.isValid()) {
        const std::size_t row = static_cast<std::size_t>(chosen.row());
        if (row < overview_.newest.size())
            bank = overview_.newest[row].exam;
    }
    context_.practicePreset = app::PracticePreset{bank};
    if (!context_.showIfPresent(ui::kPractice))
        context_.practicePreset.reset();
}

bool frmHistory::exportCsv()
{
    HistoryFile file(context_.workDir);
    std::vector<Attempt> attempts;
    try {
        attempts = file.readWithCategories(context_.profile.edition);
    } catch (const HistoryError& failure) {
        tellNotRead(context_.services.messages, failure);
        return false;
    }
    const std::filesystem::path proposed =
        std::filesystem::path(QDir::homePath().toStdString()) / (context_.profile.edition + " score history.csv");
    const auto chosen = context_.services.printer.chooseSaveFile(proposed, "Export score history", "CSV files (*.csv)");
    if (!chosen)
        return false;
    const std::string text = historyCsv(attempts);
    // Replaced whole: a full disk or a power cut leaves the file that was there.
    if (ui::writeWholeFile(*chosen, QByteArray::fromStdString(text))) {
        context_.services.messages.show("The file \"" + chosen->string() + "\" could not be written.",
                                        ui::MessageButtons::Ok, ui::MessageIcon::None);
        return false;
    }
    return true;
}

bool frmHistory::clearHistory()
{
    const std::string question = "Clear the score history of " + context_.profile.edition + "? Its "
        + std::to_string(overview_.attemptCount()) + " attempts will be removed for good.";
    if (context_.services.messages.show(question, ui::MessageButtons::YesNo, ui::MessageIcon::Warning)
        != ui::MessageResult::Yes)
        return false;
    try {
        HistoryFile(context_.workDir).clear(context_.profile.edition);
    } catch (const HistoryError& failure) {
        tellNotCleared(context_.services.messages, failure);
        reload();
        return false;
    }
    reload();
    return true;
}

} // namespace norvane::history
