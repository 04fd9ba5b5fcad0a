// Opening a store file made of arbitrary bytes, then what a program does first with it: read
// the test information, draw an exam and read the exam's questions. Every failure must be a
// StoreError; anything else (a crash, another exception) is a finding.
#include "store/BoundView.h"
#include "store/Catalogue.h"
#include "store/Database.h"
#include "store/Draw.h"
#include "store/Random.h"
#include "store/StoreError.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace norvane::store;

namespace {

const fs::path& sandbox()
{
    static const fs::path dir = [] {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path d = base / ("norvane-fuzz-store-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

template <class Step> void attempt(Step step)
{
    try {
        step();
    } catch (const StoreError&) {
        // A refusal in words: what a bad store must give.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fs::path& dir = sandbox();
    const std::string name = "quon009.mdb";
    for (const char* leftover : {"quon009.mdb-journal", "quon009.mdb-wal", "quon009.mdb-shm"})
        fs::remove(dir / leftover);
    {
        std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    attempt([&] {
        Database db = Database::open(dir, name);
        RecordSet info = db.openRecordSet(catalogue::testInformationTable(), RecordSetKind::Snapshot);
        if (!info.eof())
            (void)info.field("test_name");
    });
    attempt([&] {
        FixedSeedRandom random(12345);
        // A small draw keeps an iteration quick; a bank of any size is asked at most for three.
        (void)DrawQuestions(3, DrawSource{dir, name, 1}, random);
    });
    attempt([&] {
        BoundView view(dir, name, BoundView::Mode::Updatable);
        view.setRecordSource(catalogue::examQuestions(1));
        view.refresh();
        // A mark, then a move: the exam window's save.
        view.editField("correctanswer1", Value(1));
        view.moveNext();
    });
    return 0;
}
