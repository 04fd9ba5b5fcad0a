#pragma once
// Controls bound to the fields of one bound view. Each shows its field of the current row
// (a check box or option button is ticked for Yes; null shows as empty or clear), and is
// shown again after every refresh and move. A change to a bound control follows its state,
// however it changed (mouse, keys, the accessibility bus's actions, code): it is handed to the
// view as an edit, and an updatable view writes it when the row pointer moves or on update.
// A read-only view and a locked text box refuse every change: the control shows the row
// again. The hand-over runs under the failure guard of the window the control sits on.
#include "store/BoundView.h"

#include <QObject>
#include <QPointer>

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QWidget;

namespace norvane::ui {

class OptionButton;
class TextBox;

class Binding {
public:
    explicit Binding(store::BoundView& view);
    ~Binding();
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    store::BoundView& view() const { return view_; }

    // `field` may carry its table ("RAV_Exam11.correctanswer1") where the source is a join.
    void bind(TextBox& control, std::string field);
    void bind(QLabel& control, std::string field);
    void bind(QCheckBox& control, std::string field);
    void bind(OptionButton& control, std::string field);

    // Shows the view's current row in every bound control.
    void showCurrentRow();

private:
    enum class Kind { Text, Label, Check, Option };
    struct Bound {
        QPointer<QWidget> control;
        std::string field;
        Kind kind;
    };
    void add(QWidget& control, std::string field, Kind kind);
    bool refuses(const Bound& bound) const;
    void edited(const Bound& bound);
    void handOver(const Bound& bound);

    store::BoundView& view_;
    std::vector<Bound> bound_;
    int listener_;
    bool showing_ = false;
    QObject connections_; // ends every control connection together with the binding
};

} // namespace norvane::ui
