/*
 * Works out each question's standing and the weak categories once, in the constructor. offer() and
 * choose() then read only those, plus the input's clock, history and seed, which the rule reaches
 * through a reference, so the input must outlive it. choose() fills the ticked groups in Group
 * order, sorts each by its key and the seeded tie value, and shuffles the result with a second
 * engine, so equal input gives an equal set.
 */
#include "study/practice/PracticeRule.h"

#include <algorithm>
#include <random>
#include <set>
#include <tuple>
#include <unordered_map>

namespace norvane::study::practice {

namespace {
constexpr std::int64_t kDay = 86400;

// Fisher-Yates by hand: the standard shuffle may differ between library versions, and the
// same seed must give the same order everywhere.
void shuffle(std::vector<std::int64_t>& ids, std::mt19937_64& engine)
{
    // Runs i from the size down to 2, swapping slot i-1 with a slot drawn below i; empty and
    // single-element lists stay unchanged.
    for (std::size_t i = ids.size(); i > 1; --i)
        std::swap(ids[i - 1], ids[static_cast<std::size_t>(engine() % i)]);
}
} // namespace

PracticeRule::PracticeRule(const PracticeInput& input) : input_(input)
{
    std::mt19937_64 engine(input.seed);
    std::unordered_map<std::int64_t, std::size_t> at;
    standings_.reserve(input.bank.size());
    for (const BankQuestion& q : input.bank) {
        // A repeated ID keeps its first entry. Ties are drawn only for kept entries, in bank
        // order, so one bank and seed give one set of ties.
        if (at.contains(q.id))
            continue;
        at.emplace(q.id, standings_.size());
        Standing s;
        s.id = q.id;
        s.category = q.category;
        s.tie = engine();
        standings_.push_back(s);
    }

    // A question no longer in the bank has nothing to practise and is passed over.
    for (const history::PastAnswer& a : input.history.answers) {
        const auto found = at.find(a.questionId);
        if (found == at.end())
            continue;
        Standing& s = standings_[found->second];
        s.seen = true;
        s.lastUtc = a.takenUtc;
        // Answers come oldest first, so the box ends as the final run of right answers: right,
        // wrong, right, right gives box 2 and one miss.
        if (a.right) {
            s.box = std::min(s.box + 1, kMastered);
        } else {
            s.box = 0;
            ++s.misses;
        }
    }
    for (std::int64_t id : input.history.lastMarked)
        if (const auto found = at.find(id); found != at.end())
            standings_[found->second].marked = true;

    // The categories over the last three attempts.
    std::set<std::int64_t> attempts;
    // Walks back from the newest answer and stops at the first one whose attempt would be a fourth
    // distinct attempt.
    for (auto a = input.history.answers.rbegin(); a != input.history.answers.rend(); ++a) {
        if (!attempts.contains(a->attempt) && attempts.size() == static_cast<std::size_t>(kWeakOverAttempts))
            break;
        attempts.insert(a->attempt);
    }
    std::vector<std::pair<int, int>> tally; // answered, right, by category
    for (const history::PastAnswer& a : input.history.answers) {
        if (!attempts.contains(a.attempt) || a.category < 0)
            continue;
        if (static_cast<std::size_t>(a.category) >= tally.size())
            tally.resize(static_cast<std::size_t>(a.category) + 1);
        ++tally[static_cast<std::size_t>(a.category)].first;
        if (a.right)
            ++tally[static_cast<std::size_t>(a.category)].second;
    }
    weakCategory_.assign(tally.size(), false);
    for (std::size_t c = 0; c < tally.size(); ++c) {
        const auto [answered, right] = tally[c];
        // Integer form of right/answered below passPercent/100. With 6 right of 11 at pass 70, 600
        // < 770, so the category is weak and is shown as 54%. A category with fewer than five
        // answers is never judged.
        if (answered < kWeakJudgedFrom || right * 100 >= input.passPercent * answered)
            continue;
        weakCategory_[c] = true;
        weak_.push_back({static_cast<int>(c), c < input.categoryNames.size() ? input.categoryNames[c] : std::string(),
                         answered, right * 100 / answered});
    }
    std::stable_sort(weak_.begin(), weak_.end(),
                     [](const WeakCategory& a, const WeakCategory& b) { return a.percent < b.percent; });
}

bool PracticeRule::due(const Standing& s) const
{
    // Box 0 adds zero days, so a question answered wrongly last time is due at once; box 3 waits
    // seven.
    return s.seen && input_.nowUtc >= s.lastUtc + kDueAfterDays[static_cast<std::size_t>(s.box)] * kDay;
}

bool PracticeRule::inGroup(const Standing& s, Group group) const
{
    switch (group) {
    case Group::Wrong:
        return s.seen && s.box == 0;
    case Group::Marked:
        return s.marked;
    case Group::Due:
        // Takes only questions that are back above box 0 after at least one miss.
        return s.seen && s.box > 0 && s.misses > 0 && due(s);
    case Group::Weak: {
        const auto c = static_cast<std::size_t>(s.category);
        return s.category >= 0 && c < weakCategory_.size() && weakCategory_[c] && (!s.seen || s.box < kMastered);
    }
    }
    return false;
}

PracticeOffer PracticeRule::offer() const
{
    PracticeOffer offer;
    offer.hasHistory = !input_.history.answers.empty();
    offer.weak = weak_;
    for (const Standing& s : standings_)
        for (std::size_t g = 0; g < kGroupCount; ++g)
            if (inGroup(s, static_cast<Group>(g)))
                ++offer.available[g];
    return offer;
}

PracticeSet PracticeRule::choose(const std::array<bool, kGroupCount>& ticked, int count) const
{
    // Each question in the first ticked group it belongs to.
    std::array<std::vector<const Standing*>, kGroupCount> groups;
    // The break puts each question in its first ticked group only, so later groups get what
    // earlier ones left.
    for (const Standing& s : standings_)
        for (std::size_t g = 0; g < kGroupCount; ++g)
            if (ticked[g] && inGroup(s, static_cast<Group>(g))) {
                groups[g].push_back(&s);
                break;
            }

    auto sortBy = [](std::vector<const Standing*>& list, auto key) {
        std::sort(list.begin(), list.end(), [&](const Standing* a, const Standing* b) {
            // The seeded tie value settles equal keys, so the order never rests on how sort treats
            // equal elements.
            return std::tuple(key(*a), a->tie) < std::tuple(key(*b), b->tie);
        });
    };
    // Indexes 0 to 3 follow Group order. Wrong: most misses first, then the oldest last answer.
    sortBy(groups[0], [](const Standing& s) { return std::tuple(-s.misses, s.lastUtc); });
    sortBy(groups[1], [](const Standing& s) { return std::tuple(0, s.lastUtc); });
    sortBy(groups[2], [](const Standing& s) {
        return std::tuple(0, s.lastUtc + kDueAfterDays[static_cast<std::size_t>(s.box)] * kDay);
    });
    // Weak: unseen questions (key 0) first, then the lowest box, then the oldest.
    sortBy(groups[3], [](const Standing& s) { return std::tuple(s.seen ? 1 + s.box : 0, s.lastUtc); });

    PracticeSet set;
    // A negative count asks for nothing: no ID is added and the set does not count as shorter.
    const auto wanted = static_cast<std::size_t>(std::max(count, 0));
    for (std::size_t g = 0; g < kGroupCount && set.ids.size() < wanted; ++g)
        for (const Standing* s : groups[g]) {
            if (set.ids.size() == wanted)
                break;
            set.ids.push_back(s->id);
            ++set.taken[g];
        }
    set.shorter = set.ids.size() < wanted;
    // A second engine, seeded apart from the constructor's, draws the order in which the set is
    // shown.
    std::mt19937_64 engine(input_.seed ^ 0x9e3779b97f4a7c15ULL);
    shuffle(set.ids, engine);
    return set;
}

std::string summaryLine(const PracticeSet& set, const std::vector<WeakCategory>& weak, int passPercent)
{
    const char* words[kGroupCount] = {" answered wrongly last time", " marked for review", " due",
                                      " from weak categories"};
    std::string line = std::to_string(set.ids.size()) + (set.ids.size() == 1 ? " question" : " questions");
    std::string parts;
    for (std::size_t g = 0; g < kGroupCount; ++g)
        if (set.taken[g] > 0)
            parts += (parts.empty() ? "" : ", ") + std::to_string(set.taken[g]) + words[g];
    if (!parts.empty())
        line += ": " + parts;
    // Weak categories are named only when the Weak group gave questions, at most the first two,
    // which are the weakest after the constructor's sort.
    if (set.taken[static_cast<std::size_t>(Group::Weak)] > 0 && !weak.empty()) {
        line += " \u2014 ";
        for (std::size_t i = 0; i < weak.size() && i < 2; ++i)
            line += (i ? ", " : "") + weak[i].name + " " + std::to_string(weak[i].percent) + "%";
        line += " (pass " + std::to_string(passPercent) + "%)";
    }
    return line;
}

} // namespace norvane::study::practice
