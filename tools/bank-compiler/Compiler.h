#pragma once
// One edition's build from its sources to its store file and exhibit pictures.
#include "tools/bank-compiler/Diagnostics.h"
#include "tools/bank-compiler/Validation.h"

#include <filesystem>
#include <string>

namespace norvane::tools {

struct CompileRequest {
    EditionShape shape;
    std::string storeFileName;
    std::filesystem::path banksDir; // holds editions/ and the subject folders
    std::filesystem::path outDir;   // the run folder: the store and exhibits/ go here
    // The exhibit viewer shows this much of a picture (pixels); larger pictures get a warning.
    // Zero: no check.
    int pictureAreaWidth = 0;
    int pictureAreaHeight = 0;
    // Drawings no larger than this are scaled down to fit the picture area: exhibits drawn for
    // the larger viewer stay whole in the smaller one. Larger drawings keep their size.
    int shrinkUpToWidth = 0;
    int shrinkUpToHeight = 0;
};

struct CompileSummary {
    std::filesystem::path store;
    int questions = 0;
    int categories = 0;
    int exhibits = 0;
};

// Reads, checks, renders the exhibits and writes the store. Returns true when the store was
// written; on any error nothing is written in the store's place and an earlier store stays.
// Exhibits need a QGuiApplication to exist.
bool compileEdition(const CompileRequest& request, Diagnostics& diagnostics, CompileSummary* summary = nullptr);

} // namespace norvane::tools
