/*
 * Collects diagnostics in the order reported and turns each into one line of text. Only the error
 * overloads raise the count behind hasErrors, so warnings alone never make hasErrors true.
 */
#include "tools/bank-compiler/Diagnostics.h"

#include <sstream>

namespace norvane::tools {

std::string formatDiagnostic(const Diagnostic& diagnostic)
{
    std::string line = diagnostic.place.file.string();
    if (diagnostic.place.line > 0)
        line += ":" + std::to_string(diagnostic.place.line);
    line += diagnostic.severity == Severity::Error ? ": error: " : ": warning: ";
    // The question prefix appears only when an ID was given.
    if (diagnostic.questionId)
        line += "question " + std::to_string(*diagnostic.questionId) + ": ";
    line += diagnostic.what;
    return line;
}

void Diagnostics::error(SourcePlace place, std::string what)
{
    entries_.push_back({Severity::Error, std::move(place), std::nullopt, std::move(what)});
    ++errorCount_;
}

void Diagnostics::error(SourcePlace place, long long questionId, std::string what)
{
    entries_.push_back({Severity::Error, std::move(place), questionId, std::move(what)});
    ++errorCount_;
}

void Diagnostics::warning(SourcePlace place, long long questionId, std::string what)
{
    entries_.push_back({Severity::Warning, std::move(place), questionId, std::move(what)});
}

void Diagnostics::warning(SourcePlace place, std::string what)
{
    entries_.push_back({Severity::Warning, std::move(place), std::nullopt, std::move(what)});
}

void Diagnostics::print(std::ostream& out) const
{
    for (const Diagnostic& d : entries_)
        out << formatDiagnostic(d) << '\n';
}

std::string Diagnostics::text() const
{
    std::ostringstream out;
    // Gives the same lines as print, gathered into one string.
    print(out);
    return out.str();
}

} // namespace norvane::tools
