#pragma once
// A control's name, and for an element of a control array its index. An element's objectName
// is "name(index)", so that tests and code find it with findChild; the array's name and the
// index also ride along as properties.
#include <QString>

#include <optional>
#include <string>

class QObject;

namespace norvane::ui {

inline constexpr const char* kArrayNameProperty = "controlArrayName";
inline constexpr const char* kArrayIndexProperty = "controlArrayIndex";

struct ControlName {
    ControlName(const char* n) : name(n) {}
    ControlName(std::string n) : name(std::move(n)) {}
    ControlName(std::string n, int i) : name(std::move(n)), index(i) {}

    std::string name;
    std::optional<int> index;

    QString objectName() const;
};

// "Lbl_score(3)": the objectName of element 3 of the control array Lbl_score.
QString indexedName(const std::string& arrayName, int index);

// Gives the object its name (and, for an array element, the array's name and index).
void applyName(QObject& object, const ControlName& name);

} // namespace norvane::ui
