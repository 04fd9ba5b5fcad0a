/*
 * Writes banks out as a folder of YAML sources and reads one bank file back into a Bank. Writing
 * first gathers every category of all banks, in first-use order, into categories.yaml. It then
 * emits each bank through yaml-cpp, naming categories by their index and pictures by a path from
 * ExhibitNames, which writes each distinct picture once under exhibits/. Reading loads
 * categories.yaml beside the bank file first, because questions name their category by that index,
 * then checks each question field by field and throws a BankSourceError carrying file and line at
 * the first problem. A demo bank reads its `from` file recursively and copies the questions its
 * ids name.
 */
#include "interchange/BankYaml.h"

#include "interchange/Mapping.h"
#include "interchange/SafeFiles.h"

#include <yaml-cpp/yaml.h>

#include <strings.h>

#include <map>
#include <string_view>
#include <set>

namespace norvane::interchange {

namespace fs = std::filesystem;

namespace {

// --- writing ---------------------------------------------------------------------------------

// Text as a YAML scalar that reads back to exactly the same characters: plain when YAML would
// leave it alone, double-quoted (with escapes) otherwise.
void emitText(YAML::Emitter& out, const std::string& text)
{
    // ASCII letters and every byte of a multibyte UTF-8 character count as letters, so accented
    // text can stay plain.
    const auto letter = [](unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80; };
    // Plain needs a first letter and no trailing blank, which YAML would drop from a plain scalar;
    // an empty text fails here and is written quoted, so it reads back as text rather than as no
    // value.
    bool plain = !text.empty() && letter(static_cast<unsigned char>(text.front())) && text.back() != ' ';
    // Every character must be a letter, a digit or one of the listed marks; anything else, such as
    // ':' or '#', forces quotes: "What is 2+2?" stays plain, "Port: 80" is quoted.
    for (const char c : text)
        plain = plain && (letter(static_cast<unsigned char>(c)) || (c >= '0' && c <= '9')
                          || std::string_view(" ,.()/?'-+=;!%").find(c) != std::string_view::npos);
    // Words YAML reads as no value, and characters some readers take for line breaks or a mark.
    for (const char* word : {"null", "~"})
        plain = plain && strcasecmp(text.c_str(), word) != 0;
    for (const char* odd : {"\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xEF\xBB\xBF"})
        plain = plain && text.find(odd) == std::string::npos;
    if (plain)
        out << text;
    else
        out << YAML::DoubleQuoted << text;
}

// Returns `wanted` when free, else puts -2, -3, ... before the last extension until a name is
// free: with "map.png" taken, "map-2.png". A leading dot is no extension, so ".png" becomes
// ".png-2". The caller adds the result to `taken` itself.
std::string uniqueName(const std::string& wanted, const std::set<std::string>& taken)
{
    if (!taken.count(wanted))
        return wanted;
    const auto dot = wanted.rfind('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? wanted : wanted.substr(0, dot);
    const std::string ext = dot == std::string::npos || dot == 0 ? "" : wanted.substr(dot);
    for (int n = 2;; ++n) {
        std::string name = stem + "-" + std::to_string(n) + ext;
        if (!taken.count(name))
            return name;
    }
}

std::string categoriesText(const std::vector<std::string>& categories)
{
    YAML::Emitter out;
    out.SetIndent(2);
    out << YAML::BeginMap << YAML::Key << "categories" << YAML::Value << YAML::BeginSeq;
    for (const std::string& name : categories)
        emitText(out, name);
    out << YAML::EndSeq << YAML::EndMap;
    // A newline is added after the emitter's text so the file ends in one.
    return std::string(out.c_str()) + "\n";
}

// One file per distinct picture: pictures with the same bytes share it.
class ExhibitNames {
public:
    // Returns the picture's path relative to the folder. Pictures are matched by bytes alone, so
    // two with different names but equal bytes share the first one's file and name; only a new
    // picture causes a file write.
    std::string place(const Picture& picture, const fs::path& folder)
    {
        if (auto it = byBytes_.find(picture.bytes); it != byBytes_.end())
            return it->second;
        const std::string name = uniqueName(plainFileName(picture.name, "picture"), taken_);
        taken_.insert(name);
        writeNewFile(folder, "exhibits/" + name, picture.bytes);
        byBytes_.emplace(picture.bytes, "exhibits/" + name);
        return "exhibits/" + name;
    }

private:
    // File names already used under exhibits/, kept apart from the bank file names.
    std::set<std::string> taken_;
    // Picture bytes to the relative path they were stored under.
    std::map<std::string, std::string> byBytes_;
};

// Emits one bank as a `questions:` list. `categories` must hold every question's category, since
// catid.at throws for a missing one; writeBankSources builds it from these same questions and
// shares one ExhibitNames across banks, so a picture used in two banks is written once.
std::string bankText(const Bank& bank, const std::vector<std::string>& categories, ExhibitNames& exhibits,
                     const fs::path& folder)
{
    std::map<std::string, int> catid;
    for (size_t k = 0; k < categories.size(); ++k)
        catid.emplace(categories[k], static_cast<int>(k));
    YAML::Emitter out;
    out.SetIndent(2);
    out << YAML::BeginMap << YAML::Key << "questions" << YAML::Value << YAML::BeginSeq;
    for (const Question& q : bank.questions) {
        out << YAML::BeginMap;
        out << YAML::Key << "id" << YAML::Value << q.id;
        // The category is written as its index into categories.yaml, which readQuestion turns back
        // into the name.
        out << YAML::Key << "category" << YAML::Value << catid.at(q.category);
        out << YAML::Key << "type" << YAML::Value << (q.multipleAnswer ? "multiple_answer" : "single_answer");
        out << YAML::Key << "question" << YAML::Value;
        emitText(out, q.stem);
        out << YAML::Key << "answers" << YAML::Value << YAML::BeginSeq;
        for (const std::string& answer : q.answers)
            emitText(out, answer);
        out << YAML::EndSeq;
        // The 1-based correct positions as a flow list, e.g. [1, 3].
        out << YAML::Key << "correct" << YAML::Value << YAML::Flow << q.correct;
        // The explanation is written even when empty; emitText quotes it so it reads back as empty
        // text.
        out << YAML::Key << "explanation" << YAML::Value;
        emitText(out, q.explanation);
        if (q.picture)
            out << YAML::Key << "exhibit" << YAML::Value << exhibits.place(*q.picture, folder);
        out << YAML::EndMap;
    }
    out << YAML::EndSeq << YAML::EndMap;
    return std::string(out.c_str()) + "\n";
}

// --- reading ---------------------------------------------------------------------------------

[[noreturn]] void refuse(const fs::path& file, const YAML::Node& node, const std::string& why)
{
    // yaml-cpp marks are 0-based, hence the + 1; a node without a mark gives a message with the
    // file alone.
    const YAML::Mark mark = node.Mark();
    const std::string line = mark.is_null() ? "" : ":" + std::to_string(mark.line + 1);
    throw BankSourceError(file.string() + line + ": " + why);
}

// Both a read failure and a parse failure become BankSourceError, so readBankSource's callers
// catch one type; the read is capped by limits.maxFileBytes.
YAML::Node loadYaml(const fs::path& file, const Limits& limits)
{
    std::string text;
    try {
        text = readRegularFile(file, limits.maxFileBytes);
    } catch (const std::runtime_error& e) {
        throw BankSourceError(e.what());
    }
    try {
        return YAML::Load(text);
    } catch (const YAML::Exception& e) {
        throw BankSourceError(file.string() + ":" + std::to_string(e.mark.line + 1) + ": not valid YAML: " + e.msg);
    }
}

// Returns the scalar under `name`; an absent field is refused when required and reads as empty
// text otherwise, while a present field that is a list, a map or no value is refused.
std::string textField(const fs::path& file, const YAML::Node& map, const char* name, bool required)
{
    const YAML::Node node = map[name];
    if (!node) {
        if (required)
            refuse(file, map, std::string("the question has no `") + name + "`");
        return {};
    }
    if (!node.IsScalar())
        refuse(file, node, std::string("`") + name + "` is not text");
    return node.Scalar();
}

// Accepts only a scalar that yaml-cpp decodes as a whole number; an absent node, a list or text
// such as "two" is refused.
long long numberOf(const fs::path& file, const YAML::Node& node, const std::string& what)
{
    long long value = 0;
    if (!node || !node.IsScalar() || !YAML::convert<long long>::decode(node, value))
        refuse(file, node, what + " is not a whole number");
    return value;
}

// Category names in file order; a name's position is the catid questions use, so reordering this
// list changes every question's category.
std::vector<std::string> readCategories(const fs::path& file, const Limits& limits)
{
    const YAML::Node root = loadYaml(file, limits);
    const YAML::Node list = root.IsMap() ? root["categories"] : YAML::Node();
    if (!list || !list.IsSequence())
        refuse(file, root, "no `categories:` list");
    std::vector<std::string> names;
    for (const YAML::Node& name : list) {
        if (!name.IsScalar())
            refuse(file, name, "a category name is not text");
        names.push_back(name.Scalar());
    }
    return names;
}

// Builds one Question from its map, checking fields in order and stopping at the first bad one, so
// only that problem is reported.
Question readQuestion(const fs::path& file, const YAML::Node& node, const std::vector<std::string>& categories,
                      const Limits& limits)
{
    if (!node.IsMap())
        refuse(file, node, "a question is not a map of fields");
    Question q;
    q.where = file.string();
    // The question's 1-based line, or 0 when its node carries no mark.
    q.line = node.Mark().is_null() ? 0 : node.Mark().line + 1;
    q.id = numberOf(file, node["id"], "the question's id");
    const long long catid = numberOf(file, node["category"], "the question's category");
    // catid indexes categories from 0: with three categories, 0 to 2 are accepted and 3 is
    // refused.
    if (catid < 0 || catid >= static_cast<long long>(categories.size()))
        refuse(file, node["category"], "category " + std::to_string(catid) + " is not in categories.yaml");
    q.category = categories[static_cast<size_t>(catid)];
    const std::string type = textField(file, node, "type", true);
    if (type != "single_answer" && type != "multiple_answer")
        refuse(file, node["type"], "type \"" + type + "\" is neither single_answer nor multiple_answer");
    q.multipleAnswer = type == "multiple_answer";
    q.stem = textField(file, node, "question", true);
    const YAML::Node answers = node["answers"];
    // The answer count must lie within kMinAnswers..kMaxAnswers; the problem is marked at the list
    // when there is one, else at the question.
    if (!answers || !answers.IsSequence() || answers.size() < kMinAnswers || answers.size() > kMaxAnswers)
        refuse(file, answers ? answers : node, "the question needs a list of two to four `answers`");
    for (const YAML::Node& answer : answers) {
        if (!answer.IsScalar())
            refuse(file, answer, "an answer is not text");
        q.answers.push_back(answer.Scalar());
    }
    const YAML::Node correct = node["correct"];
    if (!correct || !correct.IsSequence() || correct.size() == 0)
        refuse(file, correct ? correct : node, "the question has no `correct` list");
    // Positions are 1-based: with three answers, 1 to 3 name one.
    for (const YAML::Node& position : correct) {
        const long long p = numberOf(file, position, "a correct position");
        if (p < 1 || p > static_cast<long long>(q.answers.size()))
            refuse(file, position, "correct position " + std::to_string(p) + " names no answer");
        q.correct.push_back(static_cast<int>(p));
    }
    // A multiple-answer question may list one or more positions; a single-answer one exactly one.
    if (!q.multipleAnswer && q.correct.size() != 1)
        refuse(file, correct, "a single_answer question has exactly one correct position");
    q.explanation = textField(file, node, "explanation", false);
    const std::string exhibit = textField(file, node, "exhibit", false);
    // The path must be relative with no "." or ".." part: "exhibits/a.png" is accepted, while
    // "../a.png", "./a.png" and "/a.png" are refused.
    if (!exhibit.empty()) {
        const fs::path relative(exhibit);
        bool inside = relative.is_relative();
        for (const fs::path& part : relative)
            inside = inside && part != ".." && part != ".";
        if (!inside)
            refuse(file, node["exhibit"], "exhibit \"" + exhibit + "\" is not a path inside the bank's folder");
        try {
            // The picture keeps only its file name; its bytes are read relative to the bank file's
            // folder, capped by limits.maxPictureBytes, and a read failure is reported at the
            // exhibit field.
            q.picture = Picture{relative.filename().string(),
                                readRegularFile(file.parent_path() / relative, limits.maxPictureBytes)};
        } catch (const std::runtime_error& e) {
            refuse(file, node["exhibit"], std::string("exhibit ") + e.what());
        }
    }
    return q;
}

} // namespace

// All categories are collected before any bank is written, because every bank refers to them by
// index in the one shared categories.yaml.
std::vector<fs::path> writeBankSources(const std::vector<Bank>& banks, const fs::path& folder)
{
    prepareFolder(folder, true);
    std::vector<std::string> categories;
    for (const Bank& bank : banks)
        for (const Question& q : bank.questions) {
            bool known = false;
            for (const std::string& name : categories)
                known = known || name == q.category;
            if (!known)
                categories.push_back(q.category);
        }
    writeNewFile(folder, "categories.yaml", categoriesText(categories));

    // categories.yaml starts out taken, so a bank whose name becomes "categories" is written as
    // categories-2.yaml instead of over it.
    std::set<std::string> taken{"categories.yaml"};
    ExhibitNames exhibits;
    std::vector<fs::path> written;
    for (const Bank& bank : banks) {
        std::string stem = plainFileName(bank.name, "bank");
        // A trailing .yaml is removed so it is not doubled: a bank named "basics.yaml" becomes
        // basics.yaml, not basics.yaml.yaml.
        if (stem.size() > 5 && stem.substr(stem.size() - 5) == ".yaml")
            stem.resize(stem.size() - 5);
        const std::string name = uniqueName(stem + ".yaml", taken);
        taken.insert(name);
        writeNewFile(folder, name, bankText(bank, categories, exhibits, folder));
        written.push_back(folder / name);
    }
    return written;
}

// categories.yaml is read before the bank file, so a folder without it is refused whatever the
// bank file holds.
Bank readBankSource(const fs::path& bankFile, const Limits& limits)
{
    const fs::path folder = bankFile.parent_path();
    Bank bank;
    bank.name = bankFile.stem().string();
    bank.categories = readCategories(folder / "categories.yaml", limits);
    const YAML::Node root = loadYaml(bankFile, limits);
    if (!root.IsMap())
        refuse(bankFile, root, "a bank file is a map with `questions:` (or `from:` and `ids:`)");
    if (const YAML::Node from = root["from"]) {
        // A demo bank: chosen questions of another bank file of the same folder, in its `ids` order.
        if (!from.IsScalar() || !isPlainFileName(from.Scalar()))
            refuse(bankFile, from, "`from` names no bank file of this folder");
        // The source is read by this same function, so it may itself be a demo bank; its
        // categories come from the same categories.yaml.
        const Bank whole = readBankSource(folder / from.Scalar(), limits);
        const YAML::Node ids = root["ids"];
        if (!ids || !ids.IsSequence())
            refuse(bankFile, root, "a demo bank has an `ids` list");
        // Each id is searched through the whole bank; when several questions share an id, the last
        // one is taken.
        for (const YAML::Node& idNode : ids) {
            const long long id = numberOf(bankFile, idNode, "an id");
            const Question* found = nullptr;
            for (const Question& q : whole.questions)
                found = q.id == id ? &q : found;
            if (!found)
                refuse(bankFile, idNode, "id " + std::to_string(id) + " is not in " + from.Scalar());
            bank.questions.push_back(*found);
        }
        return bank;
    }
    const YAML::Node questions = root["questions"];
    if (!questions || !questions.IsSequence())
        refuse(bankFile, root, "a bank file has a `questions:` list");
    // The count is checked before any question is read, so an oversized list is refused whole.
    if (questions.size() > limits.maxItems)
        refuse(bankFile, questions, "more than " + std::to_string(limits.maxItems) + " questions");
    for (const YAML::Node& node : questions)
        bank.questions.push_back(readQuestion(bankFile, node, bank.categories, limits));
    return bank;
}

} // namespace norvane::interchange
