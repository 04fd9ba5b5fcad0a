#pragma once
// A data grid: a table of a bound view's rows, configured per column (field, width in twips,
// hidden, number format). It only shows: nothing typed into it reaches the store, and it
// neither adds nor deletes rows. It follows its view: every refresh, move, added or written
// row of the view is shown at once.
#include "ui/Twips.h"

#include <QAbstractTableModel>
#include <QPixmap>
#include <QPointer>
#include <QTableView>

#include <string>
#include <vector>

namespace norvane::store {
class BoundView;
class Value;
}

namespace norvane::ui {

struct GridColumn {
    std::string field;        // a field of the view's rows
    int widthTwips = 1440;
    bool hidden = false;
    std::string numberFormat; // "" shows the value as stored; "Percent" shows it × 100 with two decimals and "%"
};

struct GridLook {
    bool columnHeaders = false;
    bool recordSelectors = false; // the row buttons at the left edge
    Qt::ScrollBarPolicy scrollBars = Qt::ScrollBarAsNeeded;
};

// A value as a grid column with that number format shows it.
QString formatGridValue(const store::Value& value, const std::string& numberFormat);

// The rows of a bound view as a read-only table model.
class BoundViewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit BoundViewModel(QObject* parent = nullptr);
    ~BoundViewModel() override;

    // Shows `view` (nullptr: nothing) with these columns; the view must outlive the model or be
    // detached first.
    void attach(store::BoundView* view, std::vector<GridColumn> columns);
    void detach() { attach(nullptr, {}); }
    // Lets go of the view and shows these texts instead, one inner vector a row, one text a
    // column: rows worked out in memory that the store could not take. The columns stay.
    void showTexts(std::vector<std::vector<QString>> rows);
    const std::vector<GridColumn>& columns() const { return columns_; }
    store::BoundView* view() const { return view_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void viewChanged();

    store::BoundView* view_ = nullptr;
    int listener_ = 0;
    std::vector<GridColumn> columns_;
    std::vector<std::vector<QString>> texts_;
};

class DataGrid : public QTableView {
    Q_OBJECT
public:
    DataGrid(QWidget* parent, const TwipScale& scale, const GridLook& look);

    void setSource(store::BoundView& view, std::vector<GridColumn> columns);
    // Lets go of the view (before the view goes); the grid is then empty.
    void clearSource();
    // Lets go of the view and shows rows of texts instead (BoundViewModel::showTexts).
    void showTexts(std::vector<std::vector<QString>> rows) { model_.showTexts(std::move(rows)); }

    BoundViewModel& rows() { return model_; }
    // The text a cell shows (tests and the accessible description read it).
    QString cellText(int row, int column) const;
    // Scrolls with `leader`, row for row and either way (bar, wheel, keys), so that row k of both
    // grids stays side by side: this grid shows its rows in the height the leader's rows get.
    void followRowsOf(DataGrid& leader);

    // A picture of the grid as it stands, made taller where that shows every row.
    QPixmap pictureShowingEveryRow();

protected:
    void updateGeometries() override;

private:
    void applyColumns();

    TwipScale scale_;
    GridLook look_;
    BoundViewModel model_;
    QPointer<DataGrid> leader_;
};

// A picture of `area` as drawn, where each data grid on it shows every row: a grid whose rows do
// not all show is drawn taller, over what lies below it, and the picture grows to hold it.
QPixmap pictureShowingEveryGridRow(QWidget& area);

} // namespace norvane::ui
