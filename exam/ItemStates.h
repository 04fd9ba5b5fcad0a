#pragma once
// What the item-review list shows of each drawn question, and the texts it makes of them: the
// filters with their counts, the summary line, the list of questions a candidate is warned
// about before ending, and the name a screen reader reads for an entry.
#include <QString>

#include <array>
#include <vector>

namespace norvane::exam {

struct ItemState {
    int number = 0;   // 1-based place in the exam
    long id = 0;      // the drawn question's ID
    QString opening;  // the first words of its text
    QString text;     // its whole text on one line (the list's tip and accessible name)
    bool answered = false;
    bool marked = false;
};

enum class ItemFilter { All, Unanswered, Marked, Answered, NeedsAttention };
inline constexpr std::array<ItemFilter, 5> kItemFilters = {ItemFilter::All, ItemFilter::Unanswered, ItemFilter::Marked,
                                                           ItemFilter::Answered, ItemFilter::NeedsAttention};

bool passes(const ItemState& item, ItemFilter filter);
int countOf(const std::vector<ItemState>& items, ItemFilter filter);
// "&All (80)", "&Unanswered (12)", ...: a tab's caption with its access key and count.
QString filterCaption(ItemFilter filter, int count);

// "12 unanswered, 3 marked of 80"
QString summaryLine(const std::vector<ItemState>& items);
// "Not answered: 2, 5, 7. Marked: 12." (a part is left out when it names no question); empty
// when every question is answered and none is marked.
QString attentionList(const std::vector<ItemState>& items);
// The first question that is unanswered or marked, or 0.
int firstNeedingAttention(const std::vector<ItemState>& items);

// "Question 12, unanswered, marked: Which of the ...", with the whole text where there is one
QString accessibleEntry(const ItemState& item);
// The first words of a question's text, on one line, at most `maxChars` long.
QString openingWords(const QString& text, int maxChars = 70);

} // namespace norvane::exam
