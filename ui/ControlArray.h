#pragma once
// Like controls under one name, told apart by an integer index; indexes need not be
// contiguous. The array only points at the controls: they belong to their window and go when
// it unloads, so a window rebuilds its arrays at each load.
#include "ui/ControlName.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <map>
#include <string>
#include <vector>

namespace norvane::ui {

template <class Control> class ControlArray {
public:
    explicit ControlArray(std::string name = {}) : name_(std::move(name)) {}

    // Every element of the named array among the descendants of `root`.
    static ControlArray collect(const QObject& root, const std::string& name)
    {
        ControlArray array(name);
        const QString wanted = QString::fromStdString(name);
        for (Control* c : root.findChildren<Control*>()) {
            if (c->property(kArrayNameProperty).toString() == wanted)
                array.add(c->property(kArrayIndexProperty).toInt(), c);
        }
        return array;
    }

    const std::string& name() const { return name_; }
    void add(int index, Control* control) { elements_[index] = control; }
    bool contains(int index) const { return at(index) != nullptr; }
    // The element, or nullptr for a gap (or an element that has gone).
    Control* at(int index) const
    {
        const auto it = elements_.find(index);
        return it == elements_.end() ? nullptr : it->second.data();
    }
    Control& operator[](int index) const { return *at(index); }
    std::vector<int> indexes() const
    {
        std::vector<int> out;
        for (const auto& [index, control] : elements_)
            if (control)
                out.push_back(index);
        return out;
    }
    int lowerBound() const { return elements_.empty() ? 0 : elements_.begin()->first; }
    int upperBound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }
    std::size_t count() const { return indexes().size(); }
    void clear() { elements_.clear(); }

private:
    std::string name_;
    std::map<int, QPointer<Control>> elements_;
};

} // namespace norvane::ui
