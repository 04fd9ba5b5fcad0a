/*
 * Checks wording against a fixed list of regex rules, each naming the preferred form.
 * compiledRules builds the regexes once, on first use, from notationRules. notationFault reports
 * only the first rule that matches a text. checkNotation runs it over the test information, each
 * question's text, answers and explanation, and the text lines of each distinct exhibit picture.
 * Every finding is a warning.
 */
#include "tools/bank-compiler/Notation.h"

#include "tools/bank-compiler/Validation.h"

#include <fstream>
#include <regex>
#include <set>

namespace norvane::tools {

namespace {

struct CompiledRule {
    std::regex regex;
    // Points into the static vector returned by notationRules, which lives until the program ends.
    const NotationRule* rule;
};

const std::vector<CompiledRule>& compiledRules()
{
    // Compiling regexes is costly, so the lambda runs once as the initializer of a function-local
    // static.
    static const std::vector<CompiledRule> rules = [] {
        std::vector<CompiledRule> out;
        for (const NotationRule& rule : notationRules()) {
            auto flags = std::regex::ECMAScript;
            if (rule.ignoreCase)
                flags |= std::regex::icase;
            out.push_back({std::regex(rule.pattern, flags), &rule});
        }
        return out;
    }();
    return rules;
}

// Text with no question behind it (test information, exhibit lines) has no id and uses the
// overload without one.
void checkText(const SourcePlace& place, std::optional<long long> id, const std::string& what, const std::string& text,
               Diagnostics& diagnostics)
{
    const std::optional<std::string> fault = notationFault(text);
    if (!fault)
        return;
    // For example: answer 2 writes "Mbps": write Mb/s.
    const std::string message = what + " writes " + *fault;
    if (id)
        diagnostics.warning(place, *id, message);
    else
        diagnostics.warning(place, message);
}

// The text of an exhibit picture: what stands between the tags of its <text> and <tspan> lines.
void checkExhibit(const std::filesystem::path& file, Diagnostics& diagnostics)
{
    // A file that cannot be opened gives no lines and therefore no warnings.
    std::ifstream in(file);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Only lines that hold a <text or <tspan tag are read.
        if (line.find("<text") == std::string::npos && line.find("<tspan") == std::string::npos)
            continue;
        std::string text;
        bool inTag = false;
        for (char c : line) {
            if (c == '<')
                inTag = true;
            else if (c == '>') {
                inTag = false;
                // Each closing '>' becomes a blank, so text from adjacent tags does not run
                // together. Attributes inside tags are dropped with the tag.
                text += ' ';
            } else if (!inTag)
                text += c;
        }
        checkText({file, number}, std::nullopt, "the exhibit's text", text, diagnostics);
    }
}

} // namespace

const std::vector<NotationRule>& notationRules()
{
    // Each entry holds a pattern, whether case is ignored, and the preferred wording. Order
    // matters because only the first match is reported.
    static const std::vector<NotationRule> rules = {
        {R"(\b(Cmd|Command) ?\+ ?R\b|\bCmd-R\b)", false, "Command-R"},
        {R"(\b(Gbps|Gbit/s|Gbits/s|Gb/sec)(?![\w/]))", true, "Gb/s"},
        {R"(\b(Mbps|Mbit/s|Mbits/s|Mb/sec)(?![\w/]))", true, "Mb/s"},
        {R"(\b(Cat|CAT|cat)-?\d|\bCAT \d)", false, "Cat and a space before the category (Cat 6)"},
        {R"(\bheat-?sinks?\b)", true, "heat sink"},
        {R"(\bPCI-[Ee]\b|\bPCIE\b|\bPCI[ -]Express\b)", false, "PCIe"},
        {R"(\d(TB|tb)\b|\bTBytes?\b)", false, "TB, apart from its number (2 TB)"},
        {R"((^|[\s(])'[^'\n]{2,80}'(?=[\s.,;:)?!]|$))", false, "double quotes around on-screen text"},
        {R"(‘|’|“|”)", false, "straight quotes"},
        {R"(\bUSB sticks?\b)", true, "USB flash drive"},
        {R"(\bmobile data\b)", true, "cellular data"},
        {R"(\bpower cuts?\b)", true, "power outage"},
        {R"(\btopped up\b|\btop up\b)", true, "refilled"},
        {R"(\bpass mark\b)", true, "passing score"},
        {R"(\banswered wrongly\b)", true, "answered incorrectly"},
        {R"(\bstart-up\b)", true, "startup"},
        {R"(\bA4\b)", false, "Letter (paper size)"},
        {R"(\b(the other way|turned) round\b)", true, "around"},
        {R"(\bshops?\b)", true, "store"},
        {R"(\b(colour|centre|fibre|grey|labelled|cancelled|licence|organis|realis|recognis|analys(e|ed|ing)\b))", true,
         "the American spelling"},
    };
    return rules;
}

std::optional<std::string> notationFault(const std::string& text)
{
    for (const CompiledRule& rule : compiledRules()) {
        std::smatch match;
        if (std::regex_search(text, match, rule.regex)) {
            std::string found = match.str();
            // The quote rule consumes the blank or '(' before the quote, so that character is
            // trimmed from the quoted finding: "Click 'OK'" reports 'OK'.
            while (!found.empty() && (found.front() == ' ' || found.front() == '(' || found.front() == '\n'))
                found.erase(0, 1);
            return "\"" + found + "\": write " + rule.rule->preferred;
        }
    }
    return std::nullopt;
}

void checkNotation(const EditionSources& sources, Diagnostics& diagnostics)
{
    const TestInformationSource& t = sources.edition.testInformation;
    // The three test information fields are checked at their lines in the edition file.
    for (const Located<std::string>* field : {&t.testName, &t.testDescription, &t.testDisclaimer})
        checkText({sources.edition.file, field->line}, std::nullopt, "the test information", field->value, diagnostics);

    std::set<std::filesystem::path> exhibits;
    for (const BankSource& bank : sources.banks)
        for (const QuestionSource& q : bank.questions) {
            checkText({q.file, q.question.line}, q.id.value, "the question text", q.question.value, diagnostics);
            for (size_t k = 0; k < q.answers.size(); ++k)
                checkText({q.file, q.answers[k].line}, q.id.value, "answer " + std::to_string(k + 1), q.answers[k].value,
                          diagnostics);
            checkText({q.file, q.explanation.line}, q.id.value, "the explanation", q.explanation.value, diagnostics);
            // The set stops a picture shared by several questions from being checked more than
            // once. An empty exhibit value means the question has none.
            if (!q.exhibit.value.empty() && exhibits.insert(exhibitSourcePath(sources, q)).second)
                checkExhibit(exhibitSourcePath(sources, q), diagnostics);
        }
}

} // namespace norvane::tools
