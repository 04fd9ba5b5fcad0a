#pragma once
// Errors and warnings about the bank sources, each tied to the file and line it concerns and,
// where there is one, to the question's ID, so that a content author can go straight to it.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace norvane::tools {

struct SourcePlace {
    std::filesystem::path file;
    int line = 0; // 1-based; 0 when the place is the file as a whole
};

enum class Severity { Error, Warning };

struct Diagnostic {
    Severity severity = Severity::Error;
    SourcePlace place;
    std::optional<long long> questionId;
    std::string what;
};

// "banks/os/bank1.yaml:42: error: question 17: the question has no correct answer"
std::string formatDiagnostic(const Diagnostic& diagnostic);

class Diagnostics {
public:
    void error(SourcePlace place, std::string what);
    void error(SourcePlace place, long long questionId, std::string what);
    void warning(SourcePlace place, long long questionId, std::string what);
    void warning(SourcePlace place, std::string what);

    bool hasErrors() const { return errorCount_ > 0; }
    int errorCount() const { return errorCount_; }
    const std::vector<Diagnostic>& entries() const { return entries_; }

    // Every entry, one line each, in the order they were found.
    void print(std::ostream& out) const;
    std::string text() const;

private:
    std::vector<Diagnostic> entries_;
    int errorCount_ = 0;
};

} // namespace norvane::tools
