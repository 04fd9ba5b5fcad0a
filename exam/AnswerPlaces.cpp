/*
 * Tells whether an answer place is empty, and keeps a place's box and controls visible only while
 * the box holds text: once at once, and again on every change of its text.
 */
#include "exam/AnswerPlaces.h"

#include "ui/TextBox.h"

#include <QPointer>

#include <vector>

namespace norvane::exam {

bool isEmptyPlace(const ui::TextBox* answer)
{
    return answer && answer->text().trimmed().isEmpty();
}

void keepEmptyPlaceBlank(ui::TextBox& answer, std::initializer_list<QWidget*> controls)
{
    // QPointer lets a control destroyed later be skipped instead of touched.
    std::vector<QPointer<QWidget>> place{QPointer<QWidget>(&answer)};
    for (QWidget* control : controls)
        place.emplace_back(control);
    auto show = [place, box = &answer] {
        const bool filled = !isEmptyPlace(box);
        for (const QPointer<QWidget>& widget : place)
            if (widget)
                widget->setVisible(filled);
    };
    show();
    QObject::connect(&answer, &ui::TextBox::changed, &answer, show);
}

} // namespace norvane::exam
