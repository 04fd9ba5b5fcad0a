#include "ui/Binding.h"

#include "ui/FormWidget.h"
#include "ui/OptionButton.h"
#include "ui/TextBox.h"
#include "ui/Window.h"

#include <QCheckBox>
#include <QLabel>

namespace norvane::ui {

Binding::Binding(store::BoundView& view) : view_(view)
{
    listener_ = view_.addListener([this] { showCurrentRow(); });
}

Binding::~Binding()
{
    view_.removeListener(listener_);
}

void Binding::add(QWidget& control, std::string field, Kind kind)
{
    bound_.push_back(Bound{&control, std::move(field), kind});
    const std::size_t at = bound_.size() - 1;
    auto onChange = [this, at] { edited(bound_[at]); };
    switch (kind) {
    case Kind::Text:
        QObject::connect(static_cast<TextBox*>(&control), &TextBox::changed, &connections_, onChange);
        break;
    case Kind::Check:
        QObject::connect(static_cast<QCheckBox*>(&control), &QCheckBox::toggled, &connections_, onChange);
        break;
    case Kind::Option:
        QObject::connect(static_cast<OptionButton*>(&control), &OptionButton::toggled, &connections_, onChange);
        break;
    case Kind::Label:
        break; // labels only show
    }
}

void Binding::bind(TextBox& control, std::string field) { add(control, std::move(field), Kind::Text); }
void Binding::bind(QLabel& control, std::string field) { add(control, std::move(field), Kind::Label); }
void Binding::bind(QCheckBox& control, std::string field) { add(control, std::move(field), Kind::Check); }
void Binding::bind(OptionButton& control, std::string field) { add(control, std::move(field), Kind::Option); }

void Binding::showCurrentRow()
{
    showing_ = true;
    for (const Bound& b : bound_) {
        if (!b.control)
            continue;
        const store::Value value = view_.fieldOrNull(b.field);
        switch (b.kind) {
        case Kind::Text:
            static_cast<TextBox*>(b.control.data())->setText(QString::fromStdString(value.toText()));
            break;
        case Kind::Label:
            static_cast<QLabel*>(b.control.data())->setText(QString::fromStdString(value.toText()));
            break;
        case Kind::Check:
            static_cast<QCheckBox*>(b.control.data())->setChecked(value.toBool());
            break;
        case Kind::Option:
            static_cast<OptionButton*>(b.control.data())->setValue(value.toBool());
            break;
        }
    }
    showing_ = false;
}

bool Binding::refuses(const Bound& b) const
{
    if (view_.mode() == store::BoundView::Mode::ReadOnly)
        return true;
    auto* box = b.kind == Kind::Text ? static_cast<TextBox*>(b.control.data()) : nullptr;
    return box && box->isLocked();
}

void Binding::edited(const Bound& b)
{
    if (showing_ || !b.control)
        return;
    // Typing and clicks may already be stopped on such a control, but the accessibility bus
    // (a text set, a Toggle) and code can still change it: the change is refused and the
    // control shows the row again, so the screen never shows what the store will not hold.
    if (refuses(b)) {
        showCurrentRow();
        return;
    }
    // A control on a window's form hands its edit over under that window's failure guard; an
    // edit the view refuses puts the control back to what the row holds.
    auto* form = qobject_cast<FormWidget*>(b.control->window());
    if (!form) {
        handOver(b);
        return;
    }
    if (!form->owner().runHandler([this, &b] { handOver(b); }))
        showCurrentRow();
}

void Binding::handOver(const Bound& b)
{
    switch (b.kind) {
    case Kind::Text:
        view_.editField(b.field, store::Value(static_cast<TextBox*>(b.control.data())->text().toStdString()));
        break;
    case Kind::Check:
        view_.editField(b.field, store::Value(static_cast<QCheckBox*>(b.control.data())->isChecked()));
        break;
    case Kind::Option:
        view_.editField(b.field, store::Value(static_cast<OptionButton*>(b.control.data())->isChecked()));
        break;
    case Kind::Label:
        break;
    }
}

} // namespace norvane::ui
