#pragma once
// A private copy of the small fixture sources (tests/banks/fixtures) in a temporary folder,
// which a test may change before it compiles them.
#include "tests/support/TempDir.h"
#include "tools/bank-compiler/Compiler.h"

#include <filesystem>
#include <string>

namespace norvane::testing {

class BankSourceTree {
public:
    BankSourceTree();

    std::filesystem::path banks() const { return dir_.path() / "banks"; }
    std::filesystem::path out() const { return dir_.path() / "run"; }

    // Replaces the one occurrence of `from` in the file (relative to banks()); a test fails when
    // `from` is not there exactly once, so a stale mutation cannot pass unnoticed.
    void replace(const std::string& file, const std::string& from, const std::string& to) const;
    void write(const std::string& file, const std::string& text) const;

    // The requests for the fixture's editions: "mini" (two banks of three questions) and
    // "mini_demo" (one bank of two questions taken from mini's bank 1).
    tools::CompileRequest request(const std::string& edition) const;

private:
    TempDir dir_;
};

// Exhibits are drawn with the platform's fonts, which need a GUI application: made once for
// the whole test program, off screen.
void ensureGuiApplication();

} // namespace norvane::testing
