/*
 * Feeds a QTableView from a read-only model that either reads a store::BoundView's rows live or
 * shows fixed texts, and sets column widths, row heights and scrolling on top of it.
 * BoundViewModel hooks a listener on the view in attach and answers each view change with a full
 * model reset. DataGrid answers each reset by reapplying column widths and hidden flags. A grid
 * can follow a leader's vertical scroll bar and share its range. The picture functions grab an
 * offscreen twin grown until nothing scrolls, and paint it over a grab of the area.
 */
#include "ui/DataGrid.h"

#include "store/BoundView.h"

#include <QHeaderView>
#include <QPainter>
#include <QLocale>
#include <QScrollBar>

#include <algorithm>

namespace norvane::ui {

// Null gives an empty cell. "Percent" multiplies by 100 and formats in the system locale with two
// decimals, so 0.125 shows as 12.50% in an English locale. Any other format shows the stored text.
QString formatGridValue(const store::Value& value, const std::string& numberFormat)
{
    if (value.isNull())
        return QString();
    if (numberFormat == "Percent")
        return QLocale::system().toString(value.toReal() * 100.0, 'f', 2) + QLatin1Char('%');
    return QString::fromStdString(value.toText());
}

BoundViewModel::BoundViewModel(QObject* parent) : QAbstractTableModel(parent) {}

BoundViewModel::~BoundViewModel()
{
    // The view holds a callback that captures this, so it must be removed before the model goes.
    if (view_)
        view_->removeListener(listener_);
}

void BoundViewModel::attach(store::BoundView* view, std::vector<GridColumn> columns)
{
    // The old view is unhooked and the columns swapped inside one reset bracket, so attached views
    // never see rows and columns out of step. The listener is added again only for a non-null
    // view, and old texts are dropped.
    beginResetModel();
    if (view_)
        view_->removeListener(listener_);
    view_ = view;
    columns_ = std::move(columns);
    texts_.clear();
    if (view_)
        listener_ = view_->addListener([this] { viewChanged(); });
    endResetModel();
}

void BoundViewModel::showTexts(std::vector<std::vector<QString>> rows)
{
    beginResetModel();
    if (view_)
        view_->removeListener(listener_);
    // With view_ null, rowCount and data read texts_. columns_ is kept, so headers and widths
    // stay.
    view_ = nullptr;
    texts_ = std::move(rows);
    endResetModel();
}

void BoundViewModel::viewChanged()
{
    // Any change resets the whole model, which emits modelReset and so reruns
    // DataGrid::applyColumns.
    beginResetModel();
    endResetModel();
}

int BoundViewModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    if (!view_)
        return static_cast<int>(texts_.size());
    // A closed view reports no rows, and records() is not touched.
    if (!view_->isOpen())
        return 0;
    return static_cast<int>(view_->records().recordCount());
}

int BoundViewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant BoundViewModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return QVariant();
    if (!view_) {
        const auto& row = texts_[static_cast<size_t>(index.row())];
        // A text row shorter than the column count leaves its later cells empty.
        return static_cast<size_t>(index.column()) < row.size() ? row[static_cast<size_t>(index.column())] : QString();
    }
    const store::RecordSet& rows = view_->records();
    const GridColumn& column = columns_[static_cast<size_t>(index.column())];
    // A column naming a field the records lack shows nothing.
    if (!rows.hasField(column.field))
        return QVariant();
    return formatGridValue(rows.fieldAt(index.row(), column.field), column.numberFormat);
}

QVariant BoundViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= columnCount())
        return QVariant();
    return QString::fromStdString(columns_[static_cast<size_t>(section)].field);
}

Qt::ItemFlags BoundViewModel::flags(const QModelIndex& index) const
{
    // Shown and selectable, never editable.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

DataGrid::DataGrid(QWidget* parent, const TwipScale& scale, const GridLook& look)
    : QTableView(parent), scale_(scale), look_(look)
{
    setModel(&model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab moves on to the next control instead of from cell to cell.
    setTabKeyNavigation(false);
    horizontalHeader()->setVisible(look.columnHeaders);
    verticalHeader()->setVisible(look.recordSelectors);
    setHorizontalScrollBarPolicy(look.scrollBars);
    setVerticalScrollBarPolicy(look.scrollBars);
    setWordWrap(false);
    // Scrolled by pixels, a row a step: grids side by side keep the same offset even where
    // their heights for rows differ (one has a horizontal bar, the other not).
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Rows as tall as the text needs, so that the rows of side-by-side grids line up.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A minimum of 1 lets applyColumns set a row height below the style's usual minimum.
    verticalHeader()->setMinimumSectionSize(1);
    // Widths and hidden flags come from model_.columns(), so they are reapplied after every reset,
    // including each one a view change causes.
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] { applyColumns(); });
}

void DataGrid::setSource(store::BoundView& view, std::vector<GridColumn> columns)
{
    model_.attach(&view, std::move(columns));
}

void DataGrid::clearSource()
{
    model_.detach();
}

void DataGrid::applyColumns()
{
    // Row height is the font's line height plus 4, so a 13-pixel font gives 17-pixel rows.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    const auto& columns = model_.columns();
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        setColumnWidth(i, scale_.pixels(columns[static_cast<size_t>(i)].widthTwips));
        setColumnHidden(i, columns[static_cast<size_t>(i)].hidden);
    }
}

QString DataGrid::cellText(int row, int column) const
{
    return model_.data(model_.index(row, column)).toString();
}

void DataGrid::followRowsOf(DataGrid& leader)
{
    leader_ = &leader;
    QScrollBar* theirs = leader.verticalScrollBar();
    QScrollBar* mine = verticalScrollBar();
    // This is a two-way link. setValue with an unchanged value emits nothing, so the pair settles
    // instead of looping.
    connect(theirs, &QScrollBar::valueChanged, mine, &QScrollBar::setValue);
    connect(mine, &QScrollBar::valueChanged, theirs, &QScrollBar::setValue);
    // The leader's rows lose height to its horizontal bar: this grid scrolls over the leader's
    // range, so both stop at the same offset.
    connect(theirs, &QScrollBar::rangeChanged, mine, &QScrollBar::setRange);
    // The range is copied once now, because rangeChanged only covers later changes.
    mine->setRange(theirs->minimum(), theirs->maximum());
}

void DataGrid::updateGeometries()
{
    QTableView::updateGeometries();
    // One wheel or arrow step scrolls one row height in pixels, and at least 1.
    verticalScrollBar()->setSingleStep(std::max(1, verticalHeader()->defaultSectionSize()));
    // updateGeometries recomputes this grid's own range, so a follower clamps it back to the
    // leader's every time.
    if (leader_)
        verticalScrollBar()->setRange(0, leader_->verticalScrollBar()->maximum());
}

QPixmap DataGrid::pictureShowingEveryRow()
{
    // With no view, or nothing to scroll, the plain grab is returned.
    if (!model_.view() || verticalScrollBar()->maximum() == 0)
        return grab();
    // A twin of this grid, never on screen, as tall as its rows need.
    DataGrid twin(nullptr, scale_, look_);
    twin.setAttribute(Qt::WA_DontShowOnScreen);
    twin.setFont(font());
    twin.setPalette(palette());
    // The twin shares this grid's view and columns. It is detached before it is destroyed, as
    // attach requires.
    twin.setSource(*model_.view(), model_.columns());
    twin.resize(size());
    twin.show();
    twin.doItemsLayout();
    // Taller by a row at a time until no row is left to scroll to.
    const int step = std::max(1, twin.verticalHeader()->defaultSectionSize());
    // Each pass grows the twin by one row height until the bar's maximum is 0. Counting down from
    // rowCount() caps the passes at rowCount()+1, so the loop ends even if the bar never reaches
    // 0.
    for (int rows = model_.rowCount(); twin.verticalScrollBar()->maximum() > 0 && rows >= 0; --rows) {
        twin.resize(width(), twin.height() + step);
        twin.doItemsLayout();
    }
    const QPixmap picture = twin.grab();
    twin.clearSource();
    return picture;
}

QPixmap pictureShowingEveryGridRow(QWidget& area)
{
    QPixmap picture = area.grab();
    const QList<DataGrid*> grids = area.findChildren<DataGrid*>();
    // Each visible grid that still scrolls is replaced, at its own position, by its tall picture.
    for (DataGrid* grid : grids) {
        if (!grid->isVisible() || grid->verticalScrollBar()->maximum() == 0)
            continue;
        const QPixmap tall = grid->pictureShowingEveryRow();
        const QPoint at = grid->mapTo(&area, QPoint(0, 0));
        const qreal ratio = picture.devicePixelRatio();
        // Sizes are compared in logical pixels. At ratio 2, a 300×400 pixmap is 150×200 logical.
        // The taller canvas is made in device pixels and given the same ratio, and its added band
        // is filled with the area's background colour.
        const QSize logical = (QSizeF(picture.size()) / ratio).toSize();
        const int bottom = at.y() + tall.height();
        if (bottom > logical.height()) {
            QPixmap taller(QSize(logical.width(), bottom) * ratio);
            taller.setDevicePixelRatio(ratio);
            taller.fill(area.palette().color(area.backgroundRole()));
            QPainter(&taller).drawPixmap(0, 0, picture);
            picture = taller;
        }
        QPainter(&picture).drawPixmap(at, tall);
    }
    return picture;
}

} // namespace norvane::ui
