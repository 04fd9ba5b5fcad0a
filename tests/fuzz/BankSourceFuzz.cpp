// The bank compiler's reader and checks on arbitrary source text. The first byte says which
// file of a small one-bank edition the rest replaces ('e' the edition file, 'c' the categories,
// anything else the bank); the other two files stay valid, so the reader gets past them. A
// fuzzed demo bank can take its questions from "full.yaml".
#include "tools/bank-compiler/SourceReader.h"
#include "tools/bank-compiler/Validation.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace norvane::tools;

namespace {

constexpr const char* kEdition = "subject: s\n"
                                 "banks: [bank1.yaml]\n"
                                 "test_information:\n"
                                 "  test_name: Fuzz\n"
                                 "  author_name: Norvane\n"
                                 "  copyright_date: '2026'\n"
                                 "  test_description: One bank.\n"
                                 "  test_disclaimer: None.\n"
                                 "  number_of_questions: '2'\n";
constexpr const char* kCategories = "categories:\n  - First\n";
constexpr const char* kBank = "questions:\n"
                              "  - id: 1\n    category: 0\n    type: single_answer\n    question: Q1\n"
                              "    answers: [a, b, c, d]\n    correct: [1]\n    explanation: E1\n"
                              "  - id: 2\n    category: 0\n    type: multiple_answer\n    question: Q2\n"
                              "    answers: [a, b, c, d]\n    correct: [1, 3]\n    explanation: E2\n";

const fs::path& sandbox()
{
    static const fs::path dir = [] {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path d = base / ("norvane-fuzz-banks-" + std::to_string(::getpid()));
        fs::create_directories(d / "editions");
        fs::create_directories(d / "s");
        return d;
    }();
    return dir;
}

void write(const fs::path& file, const char* data, std::size_t size)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
}

void write(const fs::path& file, const std::string& text) { write(file, text.data(), text.size()); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const fs::path& dir = sandbox();
    const char which = static_cast<char>(data[0]);
    const char* rest = reinterpret_cast<const char*>(data + 1);
    const std::size_t restSize = size - 1;

    write(dir / "editions" / "fz.yaml", kEdition);
    write(dir / "s" / "categories.yaml", kCategories);
    write(dir / "s" / "bank1.yaml", kBank);
    write(dir / "s" / "full.yaml", kBank); // for a fuzzed demo bank to take its questions from
    const fs::path target = which == 'e' ? dir / "editions" / "fz.yaml"
        : which == 'c'                   ? dir / "s" / "categories.yaml"
                                         : dir / "s" / "bank1.yaml";
    write(target, rest, restSize);

    Diagnostics diagnostics;
    const EditionSources sources = readEditionSources(dir, "fz", "s", diagnostics);
    if (!diagnostics.hasErrors())
        validateEdition(sources, EditionShape{"fz", "s", 1, 2}, diagnostics);
    (void)diagnostics.text();
    return 0;
}
