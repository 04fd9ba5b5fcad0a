/*
 * Builds one edition's store. The sources are read and validated, the run folder is created, each
 * named exhibit is rendered under a staged name, and the store content is assembled from the
 * sources. The version stamp is taken over that content and the staged pictures, so it must be
 * computed before the pictures move. The store is written next, and only then are the pictures
 * moved to their final names. An error at any step ends the build before or during the store write
 * and removes the staged pictures without touching files under their final names.
 */
#include "tools/bank-compiler/Compiler.h"

#include "tools/bank-compiler/ContentStamp.h"
#include "tools/bank-compiler/ExhibitRenderer.h"
#include "tools/bank-compiler/SourceReader.h"
#include "tools/bank-compiler/StoreWriter.h"

#include <map>
#include <set>

namespace norvane::tools {

namespace fs = std::filesystem;

namespace {

// A rendered exhibit waits under this name until the store it belongs to is in place.
fs::path stagedName(const fs::path& final)
{
    // A name N becomes N.new beside it, so a picture under the final name stays untouched until
    // the move.
    return final.string() + ".new";
}

// The set can hold names whose render failed; those have no staged file, and the removal error is
// ignored.
void removeStaged(const std::set<std::string>& exhibits, const fs::path& outDir)
{
    std::error_code ec;
    for (const std::string& name : exhibits)
        fs::remove(stagedName(outDir / name), ec);
}

// Renders each exhibit the banks name once, under its staged name; they are moved into place
// with the store, so a refused build leaves the earlier pictures beside the earlier store.
std::set<std::string> renderExhibits(const EditionSources& sources, const CompileRequest& request,
                                     Diagnostics& diagnostics)
{
    std::set<std::string> done;
    for (const BankSource& bank : sources.banks)
        for (const QuestionSource& q : bank.questions) {
            // The stored name is inserted before rendering, so a picture shared by several
            // questions is rendered and checked once. A name whose render fails also stays in the
            // set.
            if (q.exhibit.value.empty() || !done.insert(exhibitStoredName(q)).second)
                continue;
            const RenderedExhibit rendered =
                renderExhibit(exhibitSourcePath(sources, q), stagedName(request.outDir / exhibitStoredName(q)),
                              {request.pictureAreaWidth, request.pictureAreaHeight, request.shrinkUpToWidth,
                               request.shrinkUpToHeight});
            const SourcePlace place{q.file, q.exhibit.line};
            // A failed render is recorded, but the loop goes on, so one build reports every broken
            // exhibit.
            if (!rendered.ok) {
                diagnostics.error(place, q.id.value, "the exhibit does not render: " + rendered.error);
                continue;
            }
            // A zero area width turns the size check off. Otherwise either side over the area
            // warns: 900x500 in an 800x600 area does. The size checked is the drawn one, after any
            // shrinking.
            if (request.pictureAreaWidth > 0
                && (rendered.width > request.pictureAreaWidth || rendered.height > request.pictureAreaHeight))
                diagnostics.warning(place, q.id.value,
                                    "the exhibit is " + std::to_string(rendered.width) + "x"
                                        + std::to_string(rendered.height) + " pixels; the viewer shows only its top-left "
                                        + std::to_string(request.pictureAreaWidth) + "x"
                                        + std::to_string(request.pictureAreaHeight));
        }
    return done;
}

StoredQuestion storedQuestion(const QuestionSource& q)
{
    StoredQuestion stored;
    stored.id = q.id.value;
    stored.question = q.question.value;
    // A question of two or three answers leaves the last places empty.
    for (size_t k = 0; k < q.answers.size() && k < stored.answers.size(); ++k)
        stored.answers[k] = q.answers[k].value;
    // Positions are 1-based as written, so correct: [1, 3] marks places 0 and 2. The checks must
    // have kept each position within the answers.
    for (const Located<long long>& position : q.correct)
        stored.correct[static_cast<size_t>(position.value - 1)] = true;
    stored.explanation = q.explanation.value;
    if (!q.exhibit.value.empty())
        stored.diagram = exhibitStoredName(q);
    stored.type = q.type.value;
    stored.catid = static_cast<int>(q.category.value);
    return stored;
}

// Only for sources that passed the checks: two to four answers, keys among them.
StoreContent storeContent(const EditionSources& sources)
{
    StoreContent content;
    for (const Located<std::string>& name : sources.categories.names)
        content.categories.push_back(name.value);
    for (const BankSource& bank : sources.banks) {
        // One stored bank per source bank, in the edition's order, with its questions in source
        // order.
        std::vector<StoredQuestion>& stored = content.banks.emplace_back();
        for (const QuestionSource& q : bank.questions)
            stored.push_back(storedQuestion(q));
    }
    const TestInformationSource& t = sources.edition.testInformation;
    content.testInformation = {t.testName.value,       t.authorName.value,     t.copyrightDate.value,
                               t.testDescription.value, t.testDisclaimer.value, t.numberOfQuestions.value};
    return content;
}

} // namespace

bool compileEdition(const CompileRequest& request, Diagnostics& diagnostics, CompileSummary* summary)
{
    // Reading errors stop the build before validation, which works on the read sources.
    const EditionSources sources = readEditionSources(request.banksDir, request.shape.edition, request.shape.subjectFolder, diagnostics);
    if (diagnostics.hasErrors())
        return false;
    validateEdition(sources, request.shape, diagnostics);
    if (diagnostics.hasErrors())
        return false;

    std::error_code ec;
    fs::create_directories(request.outDir, ec);
    if (ec) {
        diagnostics.error({request.outDir, 0}, "cannot create the run folder: " + ec.message());
        return false;
    }
    // Rendering comes only after the folder exists, since the staged pictures go under it.
    const std::set<std::string> rendered = renderExhibits(sources, request, diagnostics);
    // Counted before the error check. When the build goes on, no render failed, so this is the
    // number of pictures written.
    const int exhibits = static_cast<int>(rendered.size());
    if (diagnostics.hasErrors()) {
        removeStaged(rendered, request.outDir);
        return false;
    }

    StoreContent content = storeContent(sources);
    std::map<std::string, fs::path> staged;
    for (const std::string& name : rendered)
        staged[name] = stagedName(request.outDir / name);
    // The stamp comes before the move: the map points at the staged files, which hold the bytes
    // the final pictures will have.
    content.versionStamp = contentStamp(content, staged);
    const fs::path store = request.outDir / request.storeFileName;
    try {
        // The store goes first and the pictures after, so a failed store write leaves every
        // earlier picture in place. Only StoreWriteError is caught here; any other exception
        // leaves the function.
        writeStore(content, store);
        for (const std::string& name : rendered)
            moveIntoPlace(stagedName(request.outDir / name), request.outDir / name);
    } catch (const StoreWriteError& e) {
        removeStaged(rendered, request.outDir);
        diagnostics.error({store, 0}, e.what());
        return false;
    }
    if (summary) {
        summary->store = store;
        summary->categories = static_cast<int>(content.categories.size());
        summary->exhibits = exhibits;
        // The question count sums the banks' sizes, since the store content keeps no total.
        summary->questions = 0;
        for (const auto& bank : content.banks)
            summary->questions += static_cast<int>(bank.size());
    }
    return true;
}

} // namespace norvane::tools
