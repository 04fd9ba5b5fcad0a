// bank-compiler --edition <name> --banks <banks dir> --out <run dir>
// Builds the edition's store file and its exhibit pictures from the YAML bank sources.
// bank-compiler import ... / export ...: other tools' question files to and from a bank source.
#include "app/EditionProfile.h"
#include "tools/bank-compiler/Compiler.h"
#include "tools/bank-compiler/InterchangeCommands.h"

#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The three values the build form of the command needs.
struct Arguments {
    std::string edition;
    std::string banksDir;
    std::string outDir;
};

constexpr const char* kUsage =
    "usage: bank-compiler --edition <quon|vesko|vesko_demo|quon_demo> --banks <banks folder>"
    " --out <run folder>\n"
    "       bank-compiler import [--format aiken|gift|moodle-xml|qti|csv] FILE... -o FOLDER [--strict]\n"
    "       bank-compiler export --format aiken|gift|moodle-xml|qti|csv SOURCE.yaml -o FILE\n";

// Reads flag-value pairs in any order, and a repeated flag overwrites the earlier one. A flag
// without a value, an unknown flag, or any of the three left unset fails: "--edition quon --banks
// b" fails for want of --out.
bool parseArguments(int argc, char** argv, Arguments& arguments)
{
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // A last flag with no value after it makes the whole line invalid.
        if (i + 1 >= argc)
            return false;
        const std::string value = argv[++i];
        if (flag == "--edition")
            arguments.edition = value;
        else if (flag == "--banks")
            arguments.banksDir = value;
        else if (flag == "--out")
            arguments.outDir = value;
        else
            return false;
    }
    return !arguments.edition.empty() && !arguments.banksDir.empty() && !arguments.outDir.empty();
}

// The exhibit viewer's picture area, 10935 x 7095 twips (single-bank editions 8175 x 6015), at
// 15 twips to the pixel.
constexpr int kTwipsPerPixel = 15;
// In pixels, three-bank editions get 10935/15 = 729 by 7095/15 = 473, and single-bank editions
// 8175/15 = 545 by 6015/15 = 401.
int pictureAreaWidth(const norvane::app::EditionProfile& p) { return (p.isSingleBank() ? 8175 : 10935) / kTwipsPerPixel; }
int pictureAreaHeight(const norvane::app::EditionProfile& p) { return (p.isSingleBank() ? 6015 : 7095) / kTwipsPerPixel; }

} // namespace

int main(int argc, char** argv)
{
    // Import and export are handled first and receive only the arguments after the subcommand, so
    // they never create the GUI application.
    if (argc >= 2 && (std::strcmp(argv[1], "import") == 0 || std::strcmp(argv[1], "export") == 0)) {
        const std::vector<std::string> rest(argv + 2, argv + argc);
        return std::strcmp(argv[1], "import") == 0 ? norvane::tools::runImport(rest, std::cout, std::cerr)
                                                   : norvane::tools::runExport(rest, std::cout, std::cerr);
    }
    // Help is given only when it is the sole argument; anywhere else it fails in parseArguments as
    // an unknown flag.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << kUsage
                  << "Builds the edition's store file and exhibit pictures from the YAML bank sources.\n";
        return 0;
    }
    Arguments arguments;
    if (!parseArguments(argc, argv, arguments)) {
        std::cerr << kUsage;
        return 2;
    }
    // Both a bad command line and an unknown edition exit with 2, while validation failures exit
    // with 1.
    const norvane::app::EditionProfile* profile = norvane::app::findEditionProfile(arguments.edition);
    if (!profile) {
        std::cerr << "bank-compiler: unknown edition '" << arguments.edition
                  << "': choose quon, vesko, vesko_demo or quon_demo\n";
        return 2;
    }

    // The exhibits' text needs the platform's fonts, hence a GUI application, but never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application must exist before any exhibit is drawn, and it is created after the platform
    // variable is set so that the variable takes effect.
    QGuiApplication application(argc, argv);

    norvane::tools::CompileRequest request;
    // The profile's bank folder becomes the shape's subject folder, which validation uses to
    // resolve exhibit paths.
    request.shape = {profile->edition, profile->bankFolder, profile->bankCount, profile->questionsPerExam};
    request.storeFileName = profile->storeFileName;
    request.banksDir = arguments.banksDir;
    request.outDir = arguments.outDir;
    request.pictureAreaWidth = pictureAreaWidth(*profile);
    request.pictureAreaHeight = pictureAreaHeight(*profile);
    // Exhibits drawn whole for the three-bank viewer stay whole in the smaller single-bank one.
    request.shrinkUpToWidth = 10935 / kTwipsPerPixel;
    request.shrinkUpToHeight = 7095 / kTwipsPerPixel;

    norvane::tools::Diagnostics diagnostics;
    norvane::tools::CompileSummary summary;
    const bool written = norvane::tools::compileEdition(request, diagnostics, &summary);
    // Diagnostics are printed whether or not the store was written, so warnings show on success
    // too.
    diagnostics.print(std::cerr);
    if (!written) {
        std::cerr << "bank-compiler: " << profile->edition << ": " << diagnostics.errorCount()
                  << " error(s); no store written\n";
        return 1;
    }
    std::cout << "bank-compiler: " << summary.store.string() << ": " << profile->bankCount << " bank(s), "
              << summary.questions << " questions, " << summary.categories << " categories, " << summary.exhibits
              << " exhibit(s)\n";
    return 0;
}
