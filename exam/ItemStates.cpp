/*
 * Derives the review list's texts from item states. Everything goes through passes, which decides
 * for each filter whether an item counts. The counts, the summary line, the attention list and the
 * first question needing attention all walk the items in exam order. The attention list joins the
 * unanswered numbers and the marked numbers, leaving out any part that names none.
 */
#include "exam/ItemStates.h"

#include <QStringList>

namespace norvane::exam {

bool passes(const ItemState& item, ItemFilter filter)
{
    switch (filter) {
    case ItemFilter::All:
        return true;
    case ItemFilter::Unanswered:
        return !item.answered;
    case ItemFilter::Marked:
        return item.marked;
    case ItemFilter::Answered:
        return item.answered;
    case ItemFilter::NeedsAttention:
        // An item that is both unanswered and marked passes once here, so NeedsAttention counts
        // each question only once.
        return !item.answered || item.marked;
    }
    return false;
}

int countOf(const std::vector<ItemState>& items, ItemFilter filter)
{
    int n = 0;
    for (const ItemState& item : items)
        n += passes(item, filter) ? 1 : 0;
    return n;
}

QString filterCaption(ItemFilter filter, int count)
{
    // The array follows the enum's order because the filter's value is the index: Marked, value 2,
    // gives "&Marked".
    static const char* const kCaptions[] = {"&All", "&Unanswered", "&Marked", "An&swered", "Nee&ds attention"};
    return QStringLiteral("%1 (%2)").arg(QString::fromLatin1(kCaptions[static_cast<int>(filter)])).arg(count);
}

QString summaryLine(const std::vector<ItemState>& items)
{
    return QStringLiteral("%1 unanswered, %2 marked of %3")
        .arg(countOf(items, ItemFilter::Unanswered))
        .arg(countOf(items, ItemFilter::Marked))
        .arg(items.size());
}

namespace {
QString numbers(const std::vector<ItemState>& items, ItemFilter filter)
{
    QStringList out;
    for (const ItemState& item : items)
        if (passes(item, filter))
            out << QString::number(item.number);
    return out.join(QStringLiteral(", "));
}
} // namespace

QString attentionList(const std::vector<ItemState>& items)
{
    QStringList parts;
    if (const QString unanswered = numbers(items, ItemFilter::Unanswered); !unanswered.isEmpty())
        parts << QStringLiteral("Not answered: %1.").arg(unanswered);
    if (const QString marked = numbers(items, ItemFilter::Marked); !marked.isEmpty())
        parts << QStringLiteral("Marked: %1.").arg(marked);
    return parts.join(QLatin1Char(' '));
}

int firstNeedingAttention(const std::vector<ItemState>& items)
{
    for (const ItemState& item : items)
        if (passes(item, ItemFilter::NeedsAttention))
            return item.number;
    return 0;
}

QString accessibleEntry(const ItemState& item)
{
    return QStringLiteral("Question %1, %2, %3: %4")
        .arg(item.number)
        .arg(item.answered ? QStringLiteral("answered") : QStringLiteral("unanswered"))
        .arg(item.marked ? QStringLiteral("marked") : QStringLiteral("not marked"))
        .arg(item.text.isEmpty() ? item.opening : item.text);
}

QString openingWords(const QString& text, int maxChars)
{
    // Only the start matters; a long question is not worked over whole.
    const QString line = text.left(maxChars * 4).simplified();
    // Taking four times maxChars first leaves room for runs of whitespace that simplified()
    // collapses.
    if (line.size() <= maxChars)
        return line;
    // The cut falls at the last space at or before maxChars, so no word is split. With no such
    // space, or one only at the start, it cuts at maxChars. For example, "alpha beta gamma" with
    // maxChars 10 finds the space at 10 and gives "alpha beta ...".
    int cut = line.lastIndexOf(QLatin1Char(' '), maxChars);
    if (cut <= 0)
        cut = maxChars;
    return line.left(cut) + QStringLiteral(" ...");
}

} // namespace norvane::exam
