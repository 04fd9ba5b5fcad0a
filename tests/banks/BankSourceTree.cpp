/*
 * Gives each test its own editable copy of the fixture sources and builds the compile request that
 * points the compiler at that copy. replace and write change files under banks() in place, so a
 * test's edits reach the next compile. ensureGuiApplication makes one process-wide QGuiApplication
 * for exhibit drawing.
 */
#include "tests/banks/BankSourceTree.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <fstream>
#include <sstream>

namespace norvane::testing {

namespace fs = std::filesystem;

BankSourceTree::BankSourceTree()
{
    // The copy is recursive. Without an error_code argument, fs::copy throws on any failure.
    fs::copy(NORVANE_BANK_FIXTURES, banks(), fs::copy_options::recursive);
}

void BankSourceTree::replace(const std::string& file, const std::string& from, const std::string& to) const
{
    std::ifstream in(banks() / file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << "'" << from << "' is not in " << file;
    // Searching again from at + 1 rejects a second occurrence. Either ASSERT returns before the
    // write, leaving the file as it was.
    ASSERT_EQ(text.find(from, at + 1), std::string::npos) << "'" << from << "' is in " << file << " more than once";
    text.replace(at, from.size(), to);
    write(file, text);
}

void BankSourceTree::write(const std::string& file, const std::string& text) const
{
    fs::create_directories((banks() / file).parent_path());
    // Binary mode writes the text byte for byte, so the line numbers in diagnostics match the
    // test's strings.
    std::ofstream(banks() / file, std::ios::binary | std::ios::trunc) << text;
}

tools::CompileRequest BankSourceTree::request(const std::string& edition) const
{
    tools::CompileRequest request;
    if (edition == "mini_demo")
        request.shape = {"mini_demo", "mini", 1, 2};
    else
        request.shape = {"mini", "mini", 2, 3};
    // The store file takes the edition's name; "mini" gives "mini.mdb". Any edition other than
    // "mini_demo" gets mini's shape.
    request.storeFileName = edition + ".mdb";
    request.banksDir = banks();
    request.outDir = out();
    return request;
}

void ensureGuiApplication()
{
    // These are static because QGuiApplication keeps references to argc and argv for its whole
    // lifetime.
    static int argc = 1;
    static char name[] = "bank_compiler_test";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance())
        return;
    // The offscreen platform is set only when none is given, so a platform already chosen in the
    // environment stands.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never deleted: destroying it among the static destructors at exit crashes in Qt.
    new QGuiApplication(argc, argv);
}

} // namespace norvane::testing
