// An install into a fresh prefix, used the way a desktop uses it: the menu entries' command
// lines, the launcher's per-user copies, the programs' --help and --version without a display,
// the desktop validators and the Debian package made from the same install.
#include "app/StoreLock.h"
#include "launcher/BankStamp.h"
#include "tests/install/Process.h"
#include "tests/install/StampedStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace norvane::testing {
namespace {

namespace fs = std::filesystem;

struct Program {
    const char* name;
    const char* storeFile;
    const char* menuName;
};
constexpr std::array kPrograms{
    Program{"quon", "quon09.mdb", "Norvane OS Practice Exam"},
    Program{"vesko", "vesko09.mdb", "Norvane Hardware Practice Exam"},
    Program{"vesko_demo", "vesko009.mdb", "Norvane Hardware Practice Exam (Demo)"},
    Program{"quon_demo", "quon009.mdb", "Norvane OS Practice Exam (Demo)"},
};

std::string readText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

std::optional<fs::path> onPath(const std::string& tool)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((fs::path(folder) / tool).c_str(), X_OK) == 0)
            return fs::path(folder) / tool;
    return std::nullopt;
}

// Regular files under `root`, as paths relative to it.
std::set<std::string> filesUnder(const fs::path& root)
{
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files.insert(fs::relative(entry.path(), root).string());
    return files;
}

// Width and height from a PNG file's header.
std::pair<int, int> pngSize(const fs::path& file)
{
    const std::string bytes = readText(file).substr(0, 24);
    if (bytes.size() < 24 || bytes.substr(1, 3) != "PNG")
        return {0, 0};
    auto number = [&](size_t at) {
        int n = 0;
        for (size_t i = at; i < at + 4; ++i)
            n = n * 256 + static_cast<unsigned char>(bytes[i]);
        return n;
    };
    return {number(16), number(20)};
}

class InstalledTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(scratch_);
        const Finished install = runToEnd({NORVANE_CMAKE, "--install", NORVANE_BUILD_DIR, "--prefix", prefix_.string()},
                                          {}, {}, scratch_);
        ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    }

    fs::path entry(const std::string& program) const
    {
        return prefix_ / "share" / "applications" / ("org.norvane." + program + ".desktop");
    }
    fs::path metainfo(const std::string& program) const
    {
        return prefix_ / "share" / "metainfo" / ("org.norvane." + program + ".metainfo.xml");
    }
    fs::path runFolder(const std::string& program) const { return prefix_ / "share" / "norvane" / program; }

    std::vector<std::string> execLine(const std::string& program) const
    {
        std::istringstream lines(readText(entry(program)));
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("Exec=", 0) == 0)
                return words(line.substr(5));
        return {};
    }

    // As a desktop session starts its menu entries: the install's programs on PATH, no terminal.
    Environment desktopSession() const
    {
        const char* path = std::getenv("PATH");
        return {{"PATH", (prefix_ / "bin").string() + ":" + (path ? path : "/usr/bin:/bin")},
                {"XDG_DATA_HOME", dataHome_.string()},
                {"QT_QPA_PLATFORM", "offscreen"}};
    }

    Finished run(const std::vector<std::string>& command, const Environment& environment = {})
    {
        return runToEnd(command, environment, scratch_, scratch_);
    }

    TempDir temp_;
    fs::path prefix_ = temp_.path() / "prefix";
    fs::path dataHome_ = temp_.path() / "data";
    fs::path scratch_ = temp_.path() / "scratch";
};

TEST_F(InstalledTree, PutsProgramsRunFoldersMenuEntriesIconsAndMetadataInPlace)
{
    EXPECT_EQ(::access((prefix_ / "bin" / "norvane").c_str(), X_OK), 0);
    for (const Program& p : kPrograms) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(::access((prefix_ / "bin" / p.name).c_str(), X_OK), 0);
        // The store and exhibits as the compiler wrote them, and the help pages.
        std::set<std::string> built = filesUnder(fs::path(NORVANE_STORES_DIR) / p.name);
        for (const std::string& page : filesUnder(NORVANE_HELP_SOURCES))
            built.insert("help/" + page);
        EXPECT_EQ(filesUnder(runFolder(p.name)), built);
        EXPECT_TRUE(built.count(p.storeFile));
        EXPECT_GT(launcher::readBankStamp(runFolder(p.name) / p.storeFile).value_or(0), 0);

        const std::string desktop = readText(entry(p.name));
        EXPECT_NE(desktop.find(std::string("\nName=") + p.menuName + "\n"), std::string::npos) << desktop;
        EXPECT_EQ(execLine(p.name), (std::vector<std::string>{"norvane", p.name}));
        EXPECT_NE(desktop.find("\nIcon=norvane\n"), std::string::npos);
        // The window class the program gives its windows (programs/Identity.cpp).
        EXPECT_NE(desktop.find(std::string("\nStartupWMClass=") + p.name + "\n"), std::string::npos) << desktop;
        const std::string appstream = readText(metainfo(p.name));
        EXPECT_NE(appstream.find("<launchable type=\"desktop-id\">org.norvane." + std::string(p.name) + ".desktop<"),
                  std::string::npos);
    }
    const fs::path icons = prefix_ / "share" / "icons" / "hicolor";
    EXPECT_NE(readText(icons / "scalable" / "apps" / "norvane.svg").find("<svg"), std::string::npos);
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256})
        EXPECT_EQ(pngSize(icons / (std::to_string(side) + "x" + std::to_string(side)) / "apps" / "norvane.png"),
                  std::make_pair(side, side));
}

TEST_F(InstalledTree, MenuEntryStartsTheProgramInTheUsersOwnCopy)
{
    const std::vector<std::string> command = execLine("quon_demo");
    ASSERT_FALSE(command.empty());
    const fs::path program = fs::canonical(prefix_ / "bin" / "quon_demo");
    const fs::path copy = dataHome_ / "norvane" / "quon_demo";
    const fs::path backup = dataHome_ / "norvane" / "quon_demo.backup";
    const fs::path installedStore = runFolder("quon_demo") / "quon009.mdb";
    const long long installedStamp = launcher::readBankStamp(installedStore).value_or(0);
    // Each start's error output (the launcher's, then the program's) in a file of its own.
    int starts = 0;
    fs::path launcherErr;
    auto start = [&] {
        launcherErr = temp_.path() / ("start-" + std::to_string(++starts) + ".err");
        auto started = std::make_unique<Running>(command, desktopSession(), launcherErr);
        EXPECT_EQ(started->workingFolderOnceRunning(program), copy);
        return started;
    };
    auto startAndStop = [&] {
        auto started = start();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_TRUE(started->stillRunning()) << "the program ended at its start";
    };

    startAndStop();
    EXPECT_EQ(launcher::readBankStamp(copy / "quon009.mdb"), installedStamp);
    std::ofstream(copy / "notes.txt") << "mine";

    startAndStop();
    EXPECT_TRUE(fs::exists(copy / "notes.txt")) << "a second start must reuse the copy";
    EXPECT_FALSE(fs::exists(backup));

    // An upgrade while the program runs: the copy stays where it is, as it is, until it is free.
    {
        auto running = start();
        for (int i = 0; i < 400 && !app::storeInUse(copy, "quon009.mdb"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(app::storeInUse(copy, "quon009.mdb")) << "the program never took its lock";
        setBankStamp(installedStore, static_cast<int>(installedStamp + 1));
        struct stat before {};
        ASSERT_EQ(::stat(copy.c_str(), &before), 0);
        auto second = start(); // ends in "already running", which waits for its OK off screen
        struct stat after {};
        ASSERT_EQ(::stat(copy.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_TRUE(fs::exists(copy / "notes.txt"));
        EXPECT_FALSE(fs::exists(backup));
        EXPECT_NE(readText(launcherErr).find("replaced at a later start"), std::string::npos) << readText(launcherErr);
        EXPECT_TRUE(running->stillRunning());
        EXPECT_EQ(running->workingFolderOnceRunning(program), copy);
    }

    startAndStop();
    EXPECT_FALSE(fs::exists(copy / "notes.txt"));
    EXPECT_EQ(launcher::readBankStamp(copy / "quon009.mdb"), installedStamp + 1);
    EXPECT_EQ(readText(backup / "notes.txt"), "mine");
    EXPECT_NE(readText(launcherErr).find("Your previous copy is kept in " + backup.string()), std::string::npos)
        << readText(launcherErr);
}

// Whatever was run in the build tree's run folders stays there: their stores hold answers and
// draws, and a lock or a journal belongs to a program, not to the install.
TEST_F(InstalledTree, InstallTakesTheStoresAsTheCompilerWroteThem)
{
    const fs::path used = fs::path(NORVANE_RUN_DIR) / "quon_demo";
    struct Planted {
        fs::path file;
        ~Planted() { fs::remove(file); }
    };
    const Planted lock{used / "quon009.mdb.lock"}, journal{used / "quon009.mdb-journal"}, notes{used / "notes.txt"};
    for (const Planted* p : {&lock, &journal, &notes})
        std::ofstream(p->file) << "left by a program run in the build tree";
    const fs::path again = temp_.path() / "again";
    const Finished install = run({NORVANE_CMAKE, "--install", NORVANE_BUILD_DIR, "--prefix", again.string()});
    ASSERT_EQ(install.exitCode, 0) << install.err;
    const fs::path installed = again / "share" / "norvane" / "quon_demo";
    for (const char* name : {"quon009.mdb.lock", "quon009.mdb-journal", "notes.txt"})
        EXPECT_FALSE(fs::exists(installed / name)) << name;
    EXPECT_EQ(readText(installed / "quon009.mdb"), readText(fs::path(NORVANE_STORES_DIR) / "quon_demo" / "quon009.mdb"));
}

// The program on the user's own questions: its menu entry opens the question formats, GIFT is a
// file type of its own, and the launcher starts it as it is (it keeps its own folder).
TEST_F(InstalledTree, TheProgramOnYourOwnQuestionsComesWithItsFileTypes)
{
    EXPECT_EQ(::access((prefix_ / "bin" / "norvane_custom").c_str(), X_OK), 0);
    const std::string desktop = readText(entry("norvane_custom"));
    EXPECT_NE(desktop.find("\nName=Norvane Practice Exams (your own questions)\n"), std::string::npos) << desktop;
    EXPECT_EQ(execLine("norvane_custom"), (std::vector<std::string>{"norvane", "custom", "%f"}));
    for (const char* type : {"application/xml;", "application/zip;", "text/csv;", "text/plain;", "text/x-gift;"})
        EXPECT_NE(desktop.find(type), std::string::npos) << type;
    const std::string mime = readText(prefix_ / "share" / "mime" / "packages" / "norvane-gift.xml");
    EXPECT_NE(mime.find("<mime-type type=\"text/x-gift\">"), std::string::npos) << mime;
    EXPECT_NE(mime.find("<glob pattern=\"*.gift\"/>"), std::string::npos) << mime;

    const std::string launcher = (prefix_ / "bin" / "norvane").string();
    const Finished version = run({launcher, "custom", "--version"}, {{"XDG_DATA_HOME", dataHome_.string()}});
    EXPECT_EQ(version.out, "norvane_custom (Norvane) " NORVANE_VERSION "\n") << version.err;
    EXPECT_FALSE(fs::exists(dataHome_ / "norvane"));
}

TEST_F(InstalledTree, ProgramsAnswerHelpAndVersionWithoutADisplay)
{
    for (const Program& p : kPrograms) {
        const std::string installed = (prefix_ / "bin" / p.name).string();
        const Finished version = run({installed, "--version"});
        EXPECT_EQ(version.exitCode, 0) << version.err;
        EXPECT_EQ(version.out, std::string(p.name) + " (Norvane) " NORVANE_VERSION "\n");
        const Finished help = run({installed, "--help"});
        EXPECT_EQ(help.exitCode, 0) << help.err;
        EXPECT_EQ(help.out.rfind(std::string("Usage: ") + p.name + " ", 0), 0u) << help.out;
    }
    // An argument the program does not take is refused before any window, as the launcher does.
    const Finished bogus = run({(prefix_ / "bin" / "quon").string(), "--bogus"});
    EXPECT_EQ(bogus.exitCode, 2);
    EXPECT_NE(bogus.err.find("unknown argument '--bogus'"), std::string::npos) << bogus.err;

    const std::string launcher = (prefix_ / "bin" / "norvane").string();
    EXPECT_EQ(run({launcher, "--version"}).out, "norvane " NORVANE_VERSION "\n");
    EXPECT_EQ(run({launcher, "--help"}).out.rfind("Usage: norvane PROGRAM", 0), 0u);

    // Passed through to the program, which needs no copy for it.
    const Finished through = run({launcher, "vesko", "--version"}, {{"XDG_DATA_HOME", dataHome_.string()}});
    EXPECT_EQ(through.out, "vesko (Norvane) " NORVANE_VERSION "\n") << through.err;
    EXPECT_FALSE(fs::exists(dataHome_ / "norvane"));

    const Finished unknown = run({launcher, "quonn"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("unknown program 'quonn'"), std::string::npos) << unknown.err;
}

TEST_F(InstalledTree, MenuEntriesAndMetadataPassTheDesktopValidators)
{
    const auto desktopValidator = onPath("desktop-file-validate");
    const auto appstreamValidator = onPath("appstreamcli");
    if (!desktopValidator && !appstreamValidator)
        GTEST_SKIP() << "neither desktop-file-validate nor appstreamcli is installed";
    std::vector<std::string> names;
    for (const Program& p : kPrograms)
        names.push_back(p.name);
    names.push_back("norvane_custom");
    for (const std::string& name : names) {
        if (desktopValidator) {
            const Finished check = run({desktopValidator->string(), entry(name).string()});
            EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
            EXPECT_EQ(check.out + check.err, "") << "warnings on " << name;
        }
        if (appstreamValidator) {
            const Finished check = run({appstreamValidator->string(), "validate", "--no-net", metainfo(name).string()});
            EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
        }
    }
}

TEST_F(InstalledTree, PackageHoldsWhatTheInstallPutsInPlace)
{
    const auto dpkgDeb = onPath("dpkg-deb");
    if (!dpkgDeb)
        GTEST_SKIP() << "dpkg-deb is not installed";
    const fs::path packages = temp_.path() / "packages";
    const Finished cpack = run({NORVANE_CPACK, "--config", std::string(NORVANE_BUILD_DIR) + "/CPackConfig.cmake",
                                "-B", packages.string()});
    ASSERT_EQ(cpack.exitCode, 0) << cpack.out << cpack.err;
    fs::path deb;
    for (const auto& e : fs::directory_iterator(packages))
        if (e.path().extension() == ".deb")
            deb = e.path();
    ASSERT_FALSE(deb.empty()) << cpack.out;
    EXPECT_EQ(deb.filename().string().rfind("norvane_" NORVANE_VERSION "_", 0), 0u) << deb;

    const Finished contents = run({dpkgDeb->string(), "--contents", deb.string()});
    ASSERT_EQ(contents.exitCode, 0) << contents.err;
    std::set<std::string> packaged;
    std::istringstream lines(contents.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '-')
            packaged.insert(words(line).back());
    std::set<std::string> installed;
    for (const std::string& file : filesUnder(prefix_))
        installed.insert("./usr/" + file);
    EXPECT_EQ(packaged, installed);

    // One version everywhere: the package's, the programs' and the metadata's.
    const Finished version = run({dpkgDeb->string(), "--field", deb.string(), "Version"});
    EXPECT_EQ(version.out, NORVANE_VERSION "\n");
    EXPECT_EQ(run({(prefix_ / "bin" / "quon").string(), "--version"}).out, "quon (Norvane) " + version.out);
    EXPECT_NE(readText(metainfo("quon")).find("<release version=\"" NORVANE_VERSION "\" date=\"" NORVANE_RELEASE_DATE "\"/>"),
              std::string::npos);

    const Finished depends = run({dpkgDeb->string(), "--field", deb.string(), "Depends"});
    for (const char* needed : {"libqt6widgets6", "libsqlite3-0", "fonts-liberation2"})
        EXPECT_NE(depends.out.find(needed), std::string::npos) << depends.out;
    EXPECT_EQ(run({dpkgDeb->string(), "--field", deb.string(), "Recommends"}).out, "xdg-utils\n");
    // What Debian's policy asks of every package: its copyright, its changelog, a manual page
    // for each program on the PATH.
    for (const char* file : {"./usr/share/doc/norvane/copyright", "./usr/share/doc/norvane/changelog.gz",
                             "./usr/share/man/man1/norvane.1.gz", "./usr/share/man/man1/quon.1.gz",
                             "./usr/share/man/man1/vesko.1.gz", "./usr/share/man/man1/vesko_demo.1.gz",
                             "./usr/share/man/man1/quon_demo.1.gz"})
        EXPECT_TRUE(packaged.count(file)) << file;

    // Debian's own checker, pedantic: no error and no warning. Its notes (I:, P:) are judged in
    // the README. Binaries from this build tree lack the hardening flags package.sh adds, so the
    // hardening notes are expected here.
    const auto lintian = onPath("lintian");
    if (!lintian)
        GTEST_SKIP() << "lintian is not installed";
    const Finished check = run({lintian->string(), "--pedantic", "--tag-display-limit", "0", deb.string()});
    std::istringstream tags(check.out);
    for (std::string line; std::getline(tags, line);)
        EXPECT_TRUE(line.rfind("E: ", 0) != 0 && line.rfind("W: ", 0) != 0) << line << "\n" << check.out;
    std::cout << check.out;
}

// The test command sets up a fresh system itself: every program the tests call comes with a
// package scripts/setup.sh installs (a machine that has one anyway would hide the gap, as CPack's
// need of `file` was hidden). Lintian is optional: its check is skipped without it.
TEST(SetupScript, InstallsThePackageOfEveryProgramTheTestsCall)
{
    const std::string setup = readText(NORVANE_SOURCE_DIR "/scripts/setup.sh");
    const std::string list = setup.substr(setup.find("packages=("), setup.find(')', setup.find("packages=(")) - setup.find("packages=("));
    std::set<std::string> named;
    std::istringstream lines(list);
    for (std::string line; std::getline(lines, line);)
        for (const std::string& word : words(line.substr(0, line.find('#'))))
            named.insert(word);
    const std::pair<const char*, const char*> needed[] = {
        {"file", "file"},                                 // CPack's Debian generator
        {"desktop-file-validate", "desktop-file-utils"},  // the menu entries' check
        {"appstreamcli", "appstream"},                    // the metadata's check
        {"cmake", "cmake"},
    };
    for (const auto& [program, package] : needed)
        EXPECT_TRUE(named.count(package)) << program << " comes with " << package << ", which setup.sh does not install";
}

TEST(ToolHelp, EachToolPrintsItsUsageAndDoesNothingElse)
{
    TempDir temp;
    for (const char* tool : {NORVANE_BANK_COMPILER, NORVANE_STORE_QUERY, NORVANE_RENDER_WINDOWS, NORVANE_ICON_WRITER}) {
        const Finished help = runToEnd({tool, "--help"}, {}, temp.path(), temp.path());
        EXPECT_EQ(help.exitCode, 0) << tool << help.err;
        EXPECT_EQ(help.out.rfind("usage: ", 0), 0u) << tool << ": " << help.out;
    }
    EXPECT_FALSE(fs::exists(temp.path() / "--help"));
}

} // namespace
} // namespace norvane::testing
