/*
 * Reads the YAML sources of one edition into structs that keep the line of every value, and
 * reports faults of form to Diagnostics instead of throwing. loadYaml turns a file into a node or
 * an error. fieldsOf splits a mapping into its known keys, each with its key's line. textOf,
 * wholeNumberOf, readText and readNumber convert single values and report through a Reporter that
 * is bound to one file and, once known, to one question ID. readEditionSources reads the edition
 * file, then the categories and bank files of the subject folder it names. A bank file is either a
 * list of questions or a demo bank that copies listed questions out of another bank file.
 */
#include "tools/bank-compiler/SourceReader.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace norvane::tools {

namespace {

namespace fs = std::filesystem;

// yaml-cpp counts lines from zero, hence the +1. A node whose mark is null gets the caller's
// fallback, usually the line of its key.
int lineOf(const YAML::Node& node, int fallback)
{
    const YAML::Mark mark = node.Mark();
    return mark.is_null() ? fallback : mark.line + 1;
}

// Strips spaces, tabs, carriage returns and newlines at both ends, so "  Cat 6\n" becomes "Cat 6".
// Text of whitespace only becomes empty. Once `first` is found, `last` cannot be npos.
std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Reports against one file, and against one question once its ID is known.
struct Reporter {
    // Held by reference, so a Reporter must not outlive the path it was built from.
    const fs::path& file;
    Diagnostics& diagnostics;
    // When set, each error also carries the question's ID. readQuestion fills it in before any
    // check of the question runs.
    std::optional<long long> questionId;

    void error(int line, std::string what) const
    {
        if (questionId)
            diagnostics.error({file, line}, *questionId, std::move(what));
        else
            diagnostics.error({file, line}, std::move(what));
    }
};

// The line is that of the key, not the value, because an empty value has no useful mark of its
// own.
struct Field {
    YAML::Node value;
    int line = 0;
};
using Fields = std::map<std::string, Field, std::less<>>;

// Joins the names for messages, so {"from", "ids"} gives "from, ids".
std::string knownList(std::initializer_list<std::string_view> known)
{
    std::string list;
    for (std::string_view k : known)
        list += (list.empty() ? "" : ", ") + std::string(k);
    return list;
}

// The entries of a mapping by key; unknown and repeated keys are refused, since a misspelt
// key would otherwise drop its value without a word.
Fields fieldsOf(const YAML::Node& map, int line, std::string_view what, std::initializer_list<std::string_view> known,
                const Reporter& report)
{
    Fields fields;
    // Anything other than a mapping yields no fields after one error. Callers that then call
    // require report every required field as missing as well, except readQuestion, which returns
    // first.
    if (!map.IsMap()) {
        report.error(lineOf(map, line), std::string(what) + " must be a mapping of " + knownList(known));
        return fields;
    }
    for (auto it = map.begin(); it != map.end(); ++it) {
        const int keyLine = lineOf(it->first, line);
        if (!it->first.IsScalar()) {
            report.error(keyLine, "a key of " + std::string(what) + " is not a name");
            continue;
        }
        const std::string key = it->first.Scalar();
        bool isKnown = false;
        // A plain linear match; the lists hold at most eight names.
        for (std::string_view k : known)
            isKnown = isKnown || k == key;
        if (!isKnown) {
            report.error(keyLine, "unknown field '" + key + "' in " + std::string(what) + " (known: "
                                      + knownList(known) + ")");
            continue;
        }
        // The first occurrence is kept, and each later one is reported and dropped.
        if (fields.contains(key)) {
            report.error(keyLine, "the field '" + key + "' appears twice in " + std::string(what));
            continue;
        }
        fields.emplace(key, Field{it->second, keyLine});
    }
    return fields;
}

// Finds an optional field and reports nothing when it is absent. The pointer stays valid only
// while `fields` lives.
const Field* find(const Fields& fields, std::string_view key)
{
    const auto it = fields.find(key);
    return it == fields.end() ? nullptr : &it->second;
}

// A missing field is reported at the owner's line, since it has no line of its own.
const Field* require(const Fields& fields, std::string_view key, std::string_view owner, int line,
                     const Reporter& report)
{
    const Field* field = find(fields, key);
    if (!field)
        report.error(line, std::string(owner) + " has no '" + std::string(key) + "'");
    return field;
}

// Text: a scalar, or nothing at all (an empty value), trimmed at both ends.
std::optional<Located<std::string>> textOf(const YAML::Node& node, int line, std::string_view name,
                                           const Reporter& report)
{
    // An empty value's own mark points at the next token, so it takes the line of its key.
    if (node.IsNull())
        return Located<std::string>{{}, line};
    // Lists and mappings are refused; only a single scalar counts as text.
    if (!node.IsScalar()) {
        report.error(lineOf(node, line), "'" + std::string(name) + "' must be text");
        return std::nullopt;
    }
    return Located<std::string>{trimmed(node.Scalar()), lineOf(node, line)};
}

// Both the node and yaml-cpp's long long conversion must accept the value, so "2.5", "two" and an
// empty value are all refused.
std::optional<Located<long long>> wholeNumberOf(const YAML::Node& node, int line, std::string_view name,
                                                const Reporter& report)
{
    long long value = 0;
    if (!node.IsScalar() || !YAML::convert<long long>::decode(node, value)) {
        report.error(lineOf(node, line), "'" + std::string(name) + "' must be a whole number");
        return std::nullopt;
    }
    return Located<long long>{value, lineOf(node, line)};
}

void readText(const Fields& fields, std::string_view key, std::string_view owner, int line,
              Located<std::string>& into, const Reporter& report)
{
    if (const Field* f = require(fields, key, owner, line, report))
        if (auto text = textOf(f->value, f->line, key, report))
            into = *text;
}

void readNumber(const Fields& fields, std::string_view key, std::string_view owner, int line,
                Located<long long>& into, const Reporter& report)
{
    if (const Field* f = require(fields, key, owner, line, report))
        if (auto number = wholeNumberOf(f->value, f->line, key, report))
            into = *number;
}

// A path in the sources names a file inside banks/: relative, and never climbing out with "..".
bool staysInsideBanks(const std::string& path)
{
    // Backslashes become slashes first, so "..\\x.yaml" is caught just as "../x.yaml" is.
    std::string forward = path;
    std::replace(forward.begin(), forward.end(), '\\', '/');
    const fs::path p(forward);
    // Refuses "/x.yaml", and on platforms with drive names also "C:x.yaml" and "C:/x.yaml".
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory())
        return false;
    // Every ".." part is refused, even in "a/../b.yaml", which would resolve inside. An empty path
    // passes: it is relative and has no parts.
    for (const fs::path& part : p)
        if (part == "..")
            return false;
    return true;
}

std::string outsideBanks(const std::string& what, const std::string& path)
{
    return "the " + what + " path " + path + " must stay inside banks/ (a relative path without '..')";
}

std::optional<YAML::Node> loadYaml(const fs::path& file, Diagnostics& diagnostics)
{
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        diagnostics.error({file, 0}, "the file does not exist");
        return std::nullopt;
    }
    try {
        return YAML::LoadFile(file.string());
    } catch (const YAML::ParserException& e) {
        diagnostics.error({file, e.mark.is_null() ? 0 : e.mark.line + 1}, "not valid YAML: " + e.msg);
    } catch (const YAML::Exception& e) {
        diagnostics.error({file, 0}, std::string("cannot read the file: ") + e.what());
    }
    return std::nullopt;
}

QuestionSource readQuestion(const YAML::Node& node, const fs::path& file, Diagnostics& diagnostics)
{
    QuestionSource q;
    q.file = file;
    q.line = lineOf(node, 0);
    Reporter report{file, diagnostics, std::nullopt};
    // The ID first, so that every report about the question names it.
    if (node.IsMap())
        for (auto it = node.begin(); it != node.end(); ++it) {
            long long id = 0;
            if (it->first.IsScalar() && it->first.Scalar() == "id" && YAML::convert<long long>::decode(it->second, id))
                report.questionId = id;
        }
    const std::string owner = "the question";
    const Fields fields = fieldsOf(node, q.line, owner,
                                   {"id", "category", "type", "question", "answers", "correct", "explanation", "exhibit"},
                                   report);
    // fieldsOf has already reported the non-mapping. The question comes back with its defaults, so
    // the list still keeps one entry per item.
    if (!node.IsMap())
        return q;
    readNumber(fields, "id", owner, q.line, q.id, report);

    readNumber(fields, "category", owner, q.line, q.category, report);
    readText(fields, "type", owner, q.line, q.type, report);
    readText(fields, "question", owner, q.line, q.question, report);
    readText(fields, "explanation", owner, q.line, q.explanation, report);

    // Each answer is trimmed. A non-text answer is reported and skipped, so q.answers may be
    // shorter than the list, and the two-to-four count is not checked here.
    if (const Field* f = require(fields, "answers", owner, q.line, report)) {
        q.answersLine = f->line;
        if (!f->value.IsSequence())
            report.error(lineOf(f->value, f->line), "'answers' must be a list of two to four texts");
        else
            for (const YAML::Node& answer : f->value)
                if (auto text = textOf(answer, f->line, "answers", report))
                    q.answers.push_back(*text);
    }
    // Positions are only read as whole numbers here; their range is not checked.
    if (const Field* f = require(fields, "correct", owner, q.line, report)) {
        q.correctLine = f->line;
        if (!f->value.IsSequence())
            report.error(lineOf(f->value, f->line), "'correct' must be a list of answer positions, such as [2]");
        else
            for (const YAML::Node& position : f->value)
                if (auto number = wholeNumberOf(position, f->line, "correct", report))
                    q.correct.push_back(*number);
    }
    // The exhibit is optional. An empty exhibit value becomes empty text with its key's line,
    // which staysInsideBanks accepts.
    if (const Field* f = find(fields, "exhibit"))
        if (auto text = textOf(f->value, f->line, "exhibit", report)) {
            if (staysInsideBanks(text->value))
                q.exhibit = *text;
            else
                report.error(text->line, outsideBanks("exhibit", text->value));
        }
    return q;
}

std::vector<QuestionSource> readQuestionList(const Field& field, const fs::path& file, Diagnostics& diagnostics)
{
    std::vector<QuestionSource> questions;
    // A non-list is reported once, and the bank then has no questions.
    if (!field.value.IsSequence()) {
        diagnostics.error({file, field.line}, "'questions' must be a list of questions");
        return questions;
    }
    for (const YAML::Node& entry : field.value)
        questions.push_back(readQuestion(entry, file, diagnostics));
    return questions;
}

// A demo bank: the questions of `from` whose IDs `ids` lists, in no particular order yet.
void readDemoBank(const Fields& fields, BankSource& bank, Diagnostics& diagnostics)
{
    // Demo-bank faults are reported against the demo file. The top-level owner line falls back to
    // 1.
    const Reporter report{bank.file, diagnostics, std::nullopt};
    const std::string owner = "the demo bank";
    Located<std::string> from;
    readText(fields, "from", owner, 1, from, report);
    const Field* ids = require(fields, "ids", owner, 1, report);
    if (from.line == 0 || !ids)
        return;
    // The demo bank is located at its `ids` list.
    bank.line = ids->line;
    if (from.value.empty()) {
        report.error(from.line, "'from' names no bank file");
        return;
    }
    if (!staysInsideBanks(from.value)) {
        report.error(from.line, outsideBanks("bank", from.value));
        return;
    }
    if (!ids->value.IsSequence()) {
        report.error(lineOf(ids->value, ids->line), "'ids' must be a list of question IDs");
        return;
    }

    std::vector<Located<long long>> chosen;
    std::set<long long> seen;
    // Unreadable IDs are skipped. With ids [4, 7, 4], `chosen` is 4 then 7, and the second 4 is
    // reported under question ID 4.
    for (const YAML::Node& idNode : ids->value) {
        auto id = wholeNumberOf(idNode, ids->line, "ids", report);
        if (!id)
            continue;
        if (!seen.insert(id->value).second)
            diagnostics.error({bank.file, id->line}, id->value, "'ids' lists the question twice");
        else
            chosen.push_back(*id);
    }

    // `from` is resolved beside the demo file, inside its own folder.
    const fs::path fromFile = bank.file.parent_path() / from.value;
    const auto fromYaml = loadYaml(fromFile, diagnostics);
    if (!fromYaml)
        return;
    const Reporter fromReport{fromFile, diagnostics, std::nullopt};
    // The source file is checked with the same keys as any bank file, but only its `questions` are
    // used. A source that is itself a demo bank has none and is refused, so demo banks never
    // chain.
    const Fields fromFields = fieldsOf(*fromYaml, 1, "a bank file", {"questions", "from", "ids"}, fromReport);
    const Field* questions = find(fromFields, "questions");
    if (!questions) {
        report.error(from.line, "'from' must name a bank file with questions, not another demo bank");
        return;
    }
    const std::vector<QuestionSource> all = readQuestionList(*questions, fromFile, diagnostics);
    // The copies follow the order of `ids`. Every question in the source with a matching ID is
    // copied.
    for (const Located<long long>& id : chosen) {
        bool found = false;
        for (const QuestionSource& q : all)
            if (q.id.line > 0 && q.id.value == id.value) {
                bank.questions.push_back(q);
                found = true;
            }
        if (!found)
            diagnostics.error({bank.file, id.line}, id.value, "'ids' names a question that " + from.value + " does not hold");
    }
}

} // namespace

BankSource readBankFile(const fs::path& file, Diagnostics& diagnostics)
{
    BankSource bank;
    bank.file = file;
    const auto yaml = loadYaml(file, diagnostics);
    if (!yaml)
        return bank;
    const Reporter report{file, diagnostics, std::nullopt};
    const Fields fields = fieldsOf(*yaml, 1, "a bank file", {"questions", "from", "ids"}, report);
    // When both forms are present, the error is given and `questions` wins; `from` and `ids` are
    // ignored.
    if (const Field* questions = find(fields, "questions")) {
        if (find(fields, "from") || find(fields, "ids"))
            report.error(questions->line, "a bank file holds either 'questions' or 'from' and 'ids', not both");
        bank.line = questions->line;
        bank.questions = readQuestionList(*questions, file, diagnostics);
    } else if (find(fields, "from") || find(fields, "ids")) {
        readDemoBank(fields, bank, diagnostics);
    } else if (yaml->IsMap()) {
        report.error(1, "a bank file needs 'questions' (or 'from' and 'ids' for a demo bank)");
    }
    return bank;
}

CategorySource readCategoryFile(const fs::path& file, Diagnostics& diagnostics)
{
    CategorySource categories;
    categories.file = file;
    const auto yaml = loadYaml(file, diagnostics);
    if (!yaml)
        return categories;
    const Reporter report{file, diagnostics, std::nullopt};
    const Fields fields = fieldsOf(*yaml, 1, "the categories file", {"categories"}, report);
    const Field* list = require(fields, "categories", "the categories file", 1, report);
    if (!list)
        return categories;
    // The file's categories are located at the line of their list.
    categories.line = list->line;
    if (!list->value.IsSequence()) {
        report.error(lineOf(list->value, list->line), "'categories' must be a list of category names");
        return categories;
    }
    // The names keep the file's order. A name that is not text is reported and left out.
    for (const YAML::Node& name : list->value)
        if (auto text = textOf(name, list->line, "categories", report))
            categories.names.push_back(*text);
    return categories;
}

EditionSource readEditionFile(const fs::path& file, Diagnostics& diagnostics)
{
    EditionSource edition;
    edition.file = file;
    const auto yaml = loadYaml(file, diagnostics);
    if (!yaml)
        return edition;
    const Reporter report{file, diagnostics, std::nullopt};
    const std::string owner = "the edition file";
    const Fields fields = fieldsOf(*yaml, 1, owner, {"subject", "banks", "test_information"}, report);
    readText(fields, "subject", owner, 1, edition.subject, report);

    if (const Field* banks = require(fields, "banks", owner, 1, report)) {
        edition.banksLine = banks->line;
        // Each bank name must be text that stays inside banks/. Refused names are reported and not
        // read.
        if (!banks->value.IsSequence())
            report.error(lineOf(banks->value, banks->line), "'banks' must be a list of bank file names");
        else
            for (const YAML::Node& name : banks->value)
                if (auto text = textOf(name, banks->line, "banks", report)) {
                    if (staysInsideBanks(text->value))
                        edition.banks.push_back(*text);
                    else
                        report.error(text->line, outsideBanks("bank", text->value));
                }
    }

    if (const Field* info = require(fields, "test_information", owner, 1, report)) {
        TestInformationSource& t = edition.testInformation;
        t.line = info->line;
        const std::string infoOwner = "test_information";
        // The nested mapping is checked against its own keys. A missing key falls back to the line
        // of `test_information` itself.
        const Fields infoFields = fieldsOf(info->value, info->line, infoOwner,
                                           {"test_name", "author_name", "copyright_date", "test_description",
                                            "test_disclaimer", "number_of_questions"},
                                           report);
        readText(infoFields, "test_name", infoOwner, info->line, t.testName, report);
        readText(infoFields, "author_name", infoOwner, info->line, t.authorName, report);
        readText(infoFields, "copyright_date", infoOwner, info->line, t.copyrightDate, report);
        readText(infoFields, "test_description", infoOwner, info->line, t.testDescription, report);
        readText(infoFields, "test_disclaimer", infoOwner, info->line, t.testDisclaimer, report);
        // The question count is read as text, not as a number.
        readText(infoFields, "number_of_questions", infoOwner, info->line, t.numberOfQuestions, report);
    }
    return edition;
}

EditionSources readEditionSources(const fs::path& banksDir, const std::string& edition, const std::string& subjectFolder,
                                  Diagnostics& diagnostics)
{
    EditionSources sources;
    // The edition file is banksDir/editions/<edition>.yaml, so edition "n10" reads
    // editions/n10.yaml.
    sources.edition = readEditionFile(banksDir / "editions" / (edition + ".yaml"), diagnostics);
    // Any error in `diagnostics`, even one added before this call, stops here, because the subject
    // and bank list cannot be trusted to be complete.
    if (diagnostics.hasErrors())
        return sources;
    const Located<std::string>& subject = sources.edition.subject;
    // The subject must match the requested folder exactly. For example, subject "net" is refused
    // when the build asks for "network".
    if (subject.value != subjectFolder) {
        diagnostics.error({sources.edition.file, subject.line},
                          "'subject' is " + subject.value + "; " + edition + " is built from " + subjectFolder);
        return sources;
    }
    sources.subjectFolder = banksDir / subject.value;
    sources.categories = readCategoryFile(sources.subjectFolder / "categories.yaml", diagnostics);
    // Bank files are read in the edition's order, one entry each even when a file fails, so
    // sources.banks lines up with edition.banks.
    for (const Located<std::string>& name : sources.edition.banks)
        sources.banks.push_back(readBankFile(sources.subjectFolder / name.value, diagnostics));
    return sources;
}

} // namespace norvane::tools
