/*
 * Runs the item-review window over the exam. createControls builds a filter tab bar, a summary
 * label, a question list on model_, a jump row and a hidden end-of-exam question. onLoad fills
 * model_ from the exam's item states each time the window opens. The list row, the typed number
 * and the tabs all lead to goTo or setFilter, and goTo unloads this window only when the exam
 * window's jumpTo succeeds. showAsk switches between the list controls and the ask controls and
 * then calls layOut, which places everything from the client's current size.
 */
#include "exam/frmItemReview.h"

#include "app/AppContext.h"
#include "ui/WindowNames.h"
#include "exam/Form211.h"
#include "ui/AccessibleName.h"
#include "ui/FormBuilder.h"
#include "ui/FormWidget.h"
#include "ui/ResizeWatcher.h"
#include "ui/TextBox.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeView>

#include <algorithm>

namespace norvane::exam {

namespace {
// Sizes and places are in twips and are turned into pixels through the form's TwipScale; kWidth
// and kHeight are also the client size that formLook asks for.
constexpr int kWidth = 8400;
constexpr int kHeight = 6900;
constexpr int kMargin = 120;
constexpr int kButtonHeight = 375;
constexpr int kGap = 90;
constexpr int kListTop = 900;
constexpr int kWarningHeight = 500;
} // namespace

frmItemReview::frmItemReview(app::AppContext& context)
    : ui::Window(context.windows, ui::kItemReview), context_(context)
{
}

ui::FormLook frmItemReview::formLook() const
{
    return ui::FormLook{.caption = kItemReviewCaption,
                        .style = ui::WindowStyle::SizeableDialog,
                        .clientWidthTwips = kWidth,
                        .clientHeightTwips = kHeight};
}

Form211& frmItemReview::exam()
{
    // The exam window is looked up by its window name on each call rather than kept, so goTo and
    // endExamNow reach whichever instance the window list holds.
    return context_.windows.instanceAs<Form211>(ui::kExamWindow);
}

void frmItemReview::createControls(ui::FormBuilder& b)
{
    const ui::TwipScale& scale = b.scale();
    tabs_ = new QTabBar(b.client());
    tabs_->setObjectName(QStringLiteral("tabFilter"));
    tabs_->setGeometry(scale.rect({kMargin, kMargin, kWidth - 2 * kMargin, 420}));
    tabs_->setAccessibleName(QStringLiteral("Show"));
    // There is one tab for each entry of kItemFilters, in that order; every count starts at 0
    // until showCounts sets the real counts in onLoad.
    for (ItemFilter filter : kItemFilters)
        tabs_->addTab(filterCaption(filter, 0));
    QObject::connect(tabs_, &QTabBar::currentChanged, tabs_, [this](int index) {
        // The tab index is used as an index into kItemFilters, so the tab order and the order of
        // kItemFilters must stay the same.
        runHandler([this, index] { setFilter(kItemFilters[static_cast<size_t>(index)]); });
    });

    summary_ = b.label("lblSummary", QString(), {kMargin, 600, kWidth - 2 * kMargin, 255});

    list_ = new QTreeView(b.client());
    list_->setObjectName(QStringLiteral("lstItems"));
    list_->setGeometry(scale.rect({kMargin, kListTop, kWidth - 2 * kMargin, 4200}));
    list_->setModel(&model_);
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The number, state and mark as wide as they need; the question the rest, cut short at its
    // end (the whole text is the tip), never behind a sideways scroll bar.
    list_->setTextElideMode(Qt::ElideRight);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView* header = list_->header();
    header->setStretchLastSection(true);
    for (int column : {ItemListModel::NumberColumn, ItemListModel::StateColumn, ItemListModel::MarkColumn})
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(ItemListModel::QuestionColumn, QHeaderView::Stretch);
    list_->setAccessibleName(QStringLiteral("Questions"));
    // Enter on an entry and a double click go to its question.
    QObject::connect(list_, &QTreeView::activated, list_, [this](const QModelIndex& index) {
        // numberAt turns the view's row into the question number that goTo expects.
        runHandler([this, index] { goTo(model_.numberAt(index.row())); });
    });

    const int rowTop = 5250;
    QLabel* numberLabel = b.label("lblNumber", QStringLiteral("Question &number:"), {kMargin, rowTop + 60, 1500, 255});
    number_ = b.textBox("txtNumber", ui::TextBoxKind::SingleLine, {1680, rowTop, 900, 315});
    // The label's mnemonic moves the focus into the number box's editor, not onto the TextBox
    // wrapper.
    numberLabel->setBuddy(number_->editor());
    ui::setAccessibleName(*number_, QStringLiteral("Question number to go to"));
    // Enter in the box jumps only when the editor is a QLineEdit; for any other editor, only the
    // Go button jumps.
    if (auto* line = qobject_cast<QLineEdit*>(number_->editor()))
        QObject::connect(line, &QLineEdit::returnPressed, line, [this] { runHandler([this] { goToChosen(); }); });
    QPushButton* goButton =
        b.commandButton("cmdGoTo", QStringLiteral("&Go to question"), {2700, rowTop - 30, 1800, kButtonHeight},
                        [this] { goToChosen(); });
    QPushButton* endButton = b.commandButton("cmdEndExam", QStringLiteral("&End Exam..."),
                                             {4620, rowTop - 30, 1700, kButtonHeight}, [this] { askToEnd(); });
    QPushButton* closeButton =
        b.commandButton("cmdClose", QStringLiteral("&Close"), {kWidth - kMargin - 1200, rowTop - 30, 1200, kButtonHeight},
                        [this] { unload(); }, ui::ButtonRole::Cancel);
    // While the end question is asked, listControls_ are disabled and askControls_ are shown;
    // askControls_[1] must stay the Yes button, because showAsk gives it the focus.
    listControls_ = {tabs_, list_, number_, goButton, endButton, closeButton};

    // The question before ending, in place of a message box, so that it can offer the way to
    // the first question that needs attention.
    const int askTop = 5750;
    endWarning_ = b.label("lblEndWarning", QString(), {kMargin, askTop, kWidth - 2 * kMargin, 500});
    endWarning_->setWordWrap(true);
    const int askButtons = askTop + 560;
    QPushButton* yes = b.commandButton("cmdEndNow", QStringLiteral("&Yes, end the exam"),
                                       {kMargin, askButtons, 2200, kButtonHeight}, [this] { endExamNow(); });
    goToFirst_ = b.commandButton("cmdGoToFirst", QString(), {kMargin + 2300, askButtons, 2800, kButtonHeight},
                                 [this] { goToFirst(); });
    QPushButton* keep = b.commandButton("cmdKeepWorking", QStringLiteral("&Keep working"),
                                        {kMargin + 5200, askButtons, 1800, kButtonHeight}, [this] { keepWorking(); });
    askControls_ = {endWarning_, yes, goToFirst_, keep};
    // Every resize of the client runs layOut again; the geometries set above are only the first
    // placing.
    new ui::ResizeWatcher(*b.client(), [this] { layOut(); });
}

void frmItemReview::layOut()
{
    // Resize events can arrive before onLoad or after onUnload has cleared the pointers, and then
    // there is nothing to place.
    if (!isLoaded() || !list_)
        return;
    ui::FormWidget& f = form();
    const ui::TwipScale& s = f.scale();
    QWidget& client = *f.client();
    const int width = client.width();
    const int margin = s.pixels(kMargin);
    const int gap = s.pixels(kGap);
    const int buttonHeight = s.pixels(kButtonHeight);
    const int inner = width - 2 * margin;
    // Controls without a member pointer are found by object name among the client's direct
    // children; a renamed control is silently left where it was.
    const auto place = [&](const char* name, int x, int y, int w, int h) {
        if (auto* control = client.findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))
            control->setGeometry(x, y, w, h);
    };
    tabs_->setGeometry(margin, margin, inner, s.pixels(420));
    summary_->setGeometry(margin, s.pixels(600), inner, s.pixels(255));

    // From the bottom up: the question before ending (while asked), then the row of buttons.
    int bottom = client.height() - margin;
    // Example with a margin of 8, a gap of 6, buttons 25 high, a warning 33 high and a list top of
    // 60 pixels, in a client 460 high: when not asking, the button row starts at 427 and the list
    // is 361 high. When asking, the ask buttons start at 427, the warning at 388, the button row
    // at 357, and the list is 291 high.
    if (asking_) {
        const int askButtons = bottom - buttonHeight;
        place("cmdEndNow", margin, askButtons, s.pixels(2200), buttonHeight);
        place("cmdGoToFirst", margin + s.pixels(2300), askButtons, s.pixels(2800), buttonHeight);
        place("cmdKeepWorking", margin + s.pixels(5200), askButtons, s.pixels(1800), buttonHeight);
        const int warningTop = askButtons - gap - s.pixels(kWarningHeight);
        endWarning_->setGeometry(margin, warningTop, inner, s.pixels(kWarningHeight));
        bottom = warningTop - gap;
    }
    const int rowTop = bottom - buttonHeight;
    place("lblNumber", margin, rowTop + s.pixels(90), s.pixels(1500), s.pixels(255));
    place("txtNumber", s.pixels(1680), rowTop + s.pixels(30), s.pixels(900), s.pixels(315));
    place("cmdGoTo", s.pixels(2700), rowTop, s.pixels(1800), buttonHeight);
    place("cmdEndExam", s.pixels(4620), rowTop, s.pixels(1700), buttonHeight);
    place("cmdClose", width - margin - s.pixels(1200), rowTop, s.pixels(1200), buttonHeight);
    const int listTop = s.pixels(kListTop);
    // The list never gets less than one button's height, even when the window is too short and the
    // list then overlaps the rows below it.
    list_->setGeometry(margin, listTop, inner, std::max(rowTop - gap - listTop, buttonHeight));
}

void frmItemReview::onLoad()
{
    // The list stands over the exam: the exam's controls wait until it closes, so the list
    // never shows states the candidate has changed behind it. The countdown runs on.
    form().setWindowModality(Qt::ApplicationModal);
    // The items are read afresh at each opening because every way out unloads the window;
    // showCounts then works from these items.
    model_.setItems(exam().itemStates());
    showCounts();
    // showAsk(false) hides the ask controls and lays the window out for the list.
    showAsk(false);
    // The question on show is where the candidate starts.
    const int row = model_.rowOf(context_.run.questionNumber);
    // rowOf gives -1 when the question on show is not among the model's rows; in that case no row
    // is made current.
    if (row >= 0)
        list_->setCurrentIndex(model_.index(row, 0));
    list_->setFocus();
}

void frmItemReview::onUnload()
{
    // The widgets go with the form; clearing the pointers lets layOut, setFilter and goToChosen
    // see that the window is not loaded.
    tabs_ = nullptr;
    summary_ = nullptr;
    list_ = nullptr;
    number_ = nullptr;
    endWarning_ = nullptr;
    goToFirst_ = nullptr;
    askControls_.clear();
    listControls_.clear();
}

void frmItemReview::showCounts()
{
    const auto& items = model_.items();
    // Tab i stands for kItemFilters[i]; each tab's caption is rebuilt with the number of items
    // that filter keeps.
    for (size_t i = 0; i < kItemFilters.size(); ++i)
        tabs_->setTabText(static_cast<int>(i), filterCaption(kItemFilters[i], countOf(items, kItemFilters[i])));
    const QString summary = summaryLine(items);
    summary_->setText(summary);
    // The summary is also set as the label's accessible name, so a screen reader reads the counts.
    summary_->setAccessibleName(summary);
}

void frmItemReview::setFilter(ItemFilter filter)
{
    model_.setFilter(filter);
    // When called from the tab bar, the index already matches and nothing is set. When called from
    // elsewhere, setCurrentIndex fires currentChanged, which calls setFilter again; that second
    // call stops here because the index now matches.
    if (tabs_ && tabs_->currentIndex() != static_cast<int>(filter))
        tabs_->setCurrentIndex(static_cast<int>(filter));
    // The first row of the new filter becomes current, so Enter or Go to question acts on a row
    // that is on show; with no rows, nothing is made current.
    if (list_ && model_.rowCount() > 0)
        list_->setCurrentIndex(model_.index(0, 0));
}

void frmItemReview::goTo(int number)
{
    Form211& examWindow = exam();
    // The jump itself is left to the exam window. A false return keeps this list open and tells
    // the candidate the valid range, counted from the items loaded here.
    if (!examWindow.jumpTo(number)) {
        const int count = static_cast<int>(model_.items().size());
        context_.services.messages.show("There is no question " + std::to_string(number) + ". Type a number from 1 to "
                                            + std::to_string(count) + ".",
                                        ui::MessageButtons::Ok, ui::MessageIcon::None);
        return;
    }
    // This window is unloaded before the exam is shown, so the exam window is no longer under this
    // application-modal list.
    unload();
    examWindow.show();
}

void frmItemReview::goToChosen()
{
    // A typed number wins over the selected row; only an empty box falls back to the list's
    // current entry.
    const QString typed = number_ ? number_->text().trimmed() : QString();
    if (!typed.isEmpty()) {
        bool ok = false;
        const int number = typed.toInt(&ok);
        // Text that is not a whole number is passed on as 0 rather than dropped, so goTo decides
        // what happens.
        goTo(ok ? number : 0);
        return;
    }
    if (list_ && list_->currentIndex().isValid())
        goTo(model_.numberAt(list_->currentIndex().row()));
}

void frmItemReview::showAsk(bool asking)
{
    // asking_ is set before layOut runs, because layOut reads it to leave room for the warning and
    // its buttons.
    asking_ = asking;
    layOut();
    for (QWidget* control : askControls_)
        control->setVisible(asking);
    // The list controls are disabled, not hidden, while asking, so the candidate must answer the
    // end question before doing anything else in the list.
    for (QWidget* control : listControls_)
        control->setEnabled(!asking);
    if (!asking)
        return;
    const int first = firstNeedingAttention(model_.items());
    const QString named = attentionList(model_.items());
    // When no question is named, the warning says so and still ends with the question held in
    // kEndExamQuestion.
    const QString text = (named.isEmpty() ? QStringLiteral("Every question is answered and none is marked.") : named)
        + QLatin1Char(' ') + QString::fromLatin1(kEndExamQuestion);
    endWarning_->setText(text);
    endWarning_->setAccessibleName(text);
    // When no question needs attention, first is 0 or less and the button is hidden; its text is
    // set in either case.
    goToFirst_->setVisible(first > 0);
    goToFirst_->setText(QStringLiteral("Go to &first of them: %1").arg(first));
    // askControls_[1] is the Yes button, so the focus lands on the answer that ends the exam.
    if (QWidget* yes = askControls_[1])
        yes->setFocus();
}

void frmItemReview::askToEnd()
{
    showAsk(true);
}

void frmItemReview::keepWorking()
{
    showAsk(false);
    // The focus had been on the Yes button, which is now hidden, so the list takes the focus back.
    if (list_)
        list_->setFocus();
}

void frmItemReview::goToFirst()
{
    // The first question needing attention is counted again from the items, so it matches the
    // number the button showed.
    if (const int first = firstNeedingAttention(model_.items()); first > 0)
        goTo(first);
}

void frmItemReview::endExamNow()
{
    // EndExam closes this list with the exam.
    exam().EndExam();
}

} // namespace norvane::exam
