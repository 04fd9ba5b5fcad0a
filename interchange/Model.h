#pragma once
// What every format reader hands over and every writer takes: items as the source file holds
// them (options with their credit), and the bank they map to. The one mapping rule that turns a
// read item into an all-or-nothing question lives in Mapping.h, so every format refuses the same
// items for the same reasons.
#include <optional>
#include <string>
#include <vector>

namespace norvane::interchange {

// A picture carried by an item: the name the source gives it (a plain file name, never a path)
// and its bytes.
struct Picture {
    std::string name;
    std::string bytes;
};

// One option as the source states it.
struct ReadOption {
    std::string text;   // plain text (HTML already converted)
    double credit = 0;  // fraction of the item's marks: 1 fully right, 0 nothing, negative a penalty
    std::string feedback;
};

// One item as read, before the mapping decides whether it can be a question here.
struct ReadItem {
    std::string where;   // the file's name, or the package entry's name
    int line = 0;        // 1-based line where the item starts; 0 when the format has no lines
    std::string title;
    std::string category; // empty: the file's default category
    std::string stem;     // plain text
    std::vector<ReadOption> options;
    std::string explanation; // general feedback, plain text
    std::optional<Picture> picture;
    std::string refusal;     // set by a reader that already knows the item cannot map (its reason)
};

struct Problem {
    enum class Kind { Error, Warning };
    std::string where;
    int line = 0;
    Kind kind = Kind::Error;
    std::string message; // what, and why it cannot be an all-or-nothing question
};

struct ReadResult {
    std::vector<ReadItem> items;
    std::vector<Problem> problems; // problems of the file itself, not of one item
    bool readable = true;          // false: not a bank in this format at all
};

// A question as the bank source holds it.
struct Question {
    long long id = 0;            // 1.., in file order
    std::string category;        // a name from Bank::categories
    bool multipleAnswer = false;
    std::string stem;
    std::vector<std::string> answers; // two to four
    std::vector<int> correct;         // 1-based positions
    std::string explanation;
    std::optional<Picture> picture;
    std::string where; // where it was read from, for messages
    int line = 0;
};

struct Bank {
    std::string name;                    // the bank's name (by default the file's base name)
    std::vector<std::string> categories; // in first-use order
    std::vector<Question> questions;
};

} // namespace norvane::interchange
