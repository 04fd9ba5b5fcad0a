// The real services where they can run headless: printing into a PDF file, loading pictures,
// message and input boxes answered by a simulated click, and store failures in the program's
// own words.
#include "store/Database.h"
#include "store/StoreError.h"
#include "tests/support/FixtureStore.h"
#include "tests/support/TempDir.h"
#include "ui/QtServices.h"
#include "ui/StoreProblem.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <tuple>

namespace norvane::testing {
namespace {

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, which the
// size check in the test then fails on.
std::string readAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PrintService, PrintsTheClientAreaIntoAPdfFile)
{
    TempDir dir;
    const auto pdf = dir.path() / "sheet.pdf";
    QWidget client;
    client.resize(400, 300);
    QLabel text(QStringLiteral("Score report"), &client);
    ui::PrinterPrintService printer(pdf);

    // grab() gives printPage a picture of the client and its label, not the widgets themselves.
    EXPECT_TRUE(printer.printPage(client.grab(), "Score report"));
    const std::string bytes = readAll(pdf);
    ASSERT_GT(bytes.size(), 500u);
    // A PDF starts with the five bytes "%PDF-", so this checks the output is a PDF and not just
    // any file over 500 bytes.
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
}

TEST(PictureService, LoadsPictureFilesAndGivesNothingForTheRest)
{
    TempDir dir;
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString((dir.path() / "exhibit.png").string())));
    // A file with a picture's extension but text inside: the service must give a null pixmap for
    // it, just as it does for a missing file.
    std::ofstream(dir.path() / "notes.bmp") << "not a picture";

    ui::FilePictureService pictures;
    const QPixmap loaded = pictures.loadPicture(dir.path() / "exhibit.png");
    EXPECT_EQ(loaded.size(), QSize(30, 20));
    EXPECT_TRUE(pictures.loadPicture(dir.path() / "missing.png").isNull());
    EXPECT_TRUE(pictures.loadPicture(dir.path() / "notes.bmp").isNull());
}

// Runs `act` on the modal dialog once it is up.
template <class Dialog> void whenModalShows(std::function<void(Dialog&)> act)
{
    // A zero-delay timer fires only when an event loop runs. Here that is the dialog's own modal
    // loop, started by the service call the test makes next, so the dialog is already the active
    // modal widget when act runs.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

TEST(MessageService, IsTitledWithTheApplicationTitleAndReturnsTheButton)
{
    ui::QtMessageService messages("Norvane");
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenModalShows<QMessageBox>([&](QMessageBox& box) {
        title = box.windowTitle();
        icon = box.icon();
        box.button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(messages.show("Do you really want to Quit?", ui::MessageButtons::YesNo, ui::MessageIcon::Warning),
              ui::MessageResult::Yes);
    // The enum's number is pinned as well as its name, so reordering MessageResult would break
    // this check.
    EXPECT_EQ(static_cast<int>(ui::MessageResult::Yes), 6);
    EXPECT_EQ(title, QStringLiteral("Norvane"));
    EXPECT_EQ(icon, QMessageBox::Warning);

    whenModalShows<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::No)->click(); });
    EXPECT_EQ(messages.show("Again?", ui::MessageButtons::YesNo, ui::MessageIcon::Warning), ui::MessageResult::No);

    // With MessageButtons::Ok the box carries a single button, and this is checked inside the
    // dialog before it is answered.
    whenModalShows<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.buttons().size(), 1);
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(messages.show("Done.", ui::MessageButtons::Ok, ui::MessageIcon::None), ui::MessageResult::Ok);
}

TEST(InputService, ReturnsTheTypedTextOrEmptyOnCancel)
{
    ui::QtInputService input;
    QString shownTitle, shownPreset;
    whenModalShows<QInputDialog>([&](QInputDialog& box) {
        shownTitle = box.windowTitle();
        shownPreset = box.textValue();
        box.setTextValue(QStringLiteral("Ada"));
        box.accept();
    });
    // The second argument becomes the window title and the third the preset text; the handler
    // replaces the preset before accepting.
    EXPECT_EQ(input.ask("Please Type your Name", "Type_Name", "Name1"), "Ada");
    EXPECT_EQ(shownTitle, QStringLiteral("Type_Name"));
    EXPECT_EQ(shownPreset, QStringLiteral("Name1"));

    // Cancel gives an empty string, whatever the preset was.
    whenModalShows<QInputDialog>([](QInputDialog& box) { box.reject(); });
    EXPECT_EQ(input.ask("Please Type your Name", "Type_Name", "Name1"), "");
}

TEST(StoreProblem, NamesTheFileAndTheProblem)
{
    FixtureStore fixture("quon09.mdb", 1);
    // Dropping the table makes the third case fail at openRecordSet rather than at open, so its
    // message says "could not be read" instead of "cannot be opened".
    fixture.exec("DROP TABLE \"Test Information\"");
    // 4096 bytes of 'x' make a file that exists but is not a store, which is the "not a question
    // bank file" case.
    std::ofstream(fixture.dir() / "junk.mdb") << std::string(4096, 'x');

    struct Case {
        std::string file;
        std::string source;
        std::string expected;
    };
    const std::string folder = fixture.dir().string();
    const Case cases[] = {
        {"vesko09.mdb", "", "The question bank file \"vesko09.mdb\" in " + folder + " cannot be opened: there is no such file."},
        {"junk.mdb", "", "The question bank file \"junk.mdb\" in " + folder + " cannot be opened: it is not a question bank file."},
        {"quon09.mdb", "Test Information",
         "The question bank file \"quon09.mdb\" in " + folder + " could not be read: its table \"Test Information\" is missing."},
    };
    // Each case must throw StoreError from open or openRecordSet, and reaching ADD_FAILURE means
    // it did not. The first two cases are expected to fail at open, so their empty source is never
    // used.
    for (const Case& c : cases) {
        try {
            store::Database db = store::Database::open(fixture.dir(), c.file);
            db.openRecordSet(c.source, store::RecordSetKind::Snapshot);
            ADD_FAILURE() << c.file << " opened";
        } catch (const store::StoreError& error) {
            EXPECT_EQ(ui::describeStoreProblem(error), c.expected);
        }
    }
    // The failed open of a missing file must leave no file behind.
    EXPECT_FALSE(std::filesystem::exists(fixture.dir() / "vesko09.mdb"));
}

// The action chooses between "saved" and "read", but the cause overrides it: ReadOnly and Busy
// have their own wording, and Busy reads the same for either action. With cause Other the engine
// message gives the reason, and "no such table: main.cat_scores" names the table without its
// "main." prefix.
TEST(StoreProblem, SaysWhetherSavingOrReadingFailedAndWhy)
{
    using store::StoreAction;
    using store::StoreCause;
    struct Case {
        StoreAction action;
        StoreCause cause;
        std::string message;
        std::string expected;
    };
    // Only the folder and file name of the path reach the message: "/runs/quon/quon09.mdb" becomes
    // "quon09.mdb" in /runs/quon. The statement text appears in no expected message.
    const std::string where = "The question bank file \"quon09.mdb\" in /runs/quon";
    const Case cases[] = {
        {StoreAction::Write, StoreCause::Other, "disk I/O error", where + " could not be saved: the disk reported an error."},
        {StoreAction::Read, StoreCause::Other, "disk I/O error", where + " could not be read: the disk reported an error."},
        {StoreAction::Write, StoreCause::ReadOnly, "attempt to write a readonly database",
         where + " is read-only: answers cannot be saved in it."},
        {StoreAction::Write, StoreCause::Busy, "database is locked",
         where + " is in use by another program; try again once it is closed."},
        {StoreAction::Read, StoreCause::Busy, "database is locked",
         where + " is in use by another program; try again once it is closed."},
        {StoreAction::Write, StoreCause::Other, "no such table: main.cat_scores",
         where + " could not be saved: its table \"cat_scores\" is missing."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::describeStoreProblem(store::StoreError("/runs/quon/quon09.mdb", "UPDATE ...", c.message, c.action, c.cause)),
                  c.expected);
}

// No cause is passed here, so the wording rests on the engine's message alone. Unlike the ReadOnly
// cause above, a read-only write here says "in it or in its folder".
TEST(StoreProblem, TheEnginesReasonsAreToldInTheProgramsWords)
{
    using store::StoreAction;
    const std::tuple<StoreAction, const char*, const char*> cases[] = {
        {StoreAction::Read, "the store file is empty", "cannot be opened: the file is empty."},
        {StoreAction::Read, "the store file is cut short", "could not be read: the file is damaged."},
        {StoreAction::Read, "database disk image is malformed", "could not be read: the file is damaged."},
        {StoreAction::Read, "no such column: test_description", "could not be read: its field \"test_description\" is missing."},
        {StoreAction::Read, "field sl_no: no such field in the record source", "could not be read: its field \"sl_no\" is missing."},
        {StoreAction::Read, "database is locked", "is in use by another program; try again once it is closed."},
        {StoreAction::Write, "attempt to write a readonly database", "is read-only: answers cannot be saved in it or in its folder."},
        {StoreAction::Write, "unable to open database file", "could not be saved: no journal file can be made in its folder."},
        {StoreAction::Write, "database or disk is full", "could not be saved: the disk is full."},
        {StoreAction::Write, "disk I/O error", "could not be saved: the disk reported an error."},
    };
    // Each expected text is the fixed prefix, a space, then the told part.
    for (const auto& [action, engine, told] : cases)
        EXPECT_EQ(ui::describeStoreProblem(store::StoreError("/runs/quon/quon09.mdb", "x", engine, action)),
                  std::string("The question bank file \"quon09.mdb\" in /runs/quon ") + told);
}

// The reason is what the system said when it said anything: the engine calls a folder in the
// file's place "unable to open", and a disk that fills while a shared-memory file grows an I/O
// error. The same table of cases words the score history's messages.
TEST(StoreProblem, WhatTheSystemSaidDecidesTheReason)
{
    using store::StoreAction;
    // The engine code and the system's errno decide over the message text. The same "unable to
    // open database file" reads as a folder, a broken path or read-only, depending on the errno.
    struct Case {
        int engineCode;
        int systemErrno;
        const char* message;
        StoreAction action;
        const char* told;
    };
    const Case cases[] = {
        {SQLITE_CANTOPEN, EISDIR, "unable to open database file", StoreAction::Read, "could not be read: it is a folder, not a file."},
        {SQLITE_CANTOPEN, ENOTDIR, "unable to open database file", StoreAction::Write,
         "could not be saved: a part of its path is not a folder."},
        {SQLITE_IOERR_SHMSIZE, ENOSPC, "disk I/O error", StoreAction::Write, "could not be saved: the disk is full."},
        {SQLITE_FULL, 0, "database or disk is full", StoreAction::Write, "could not be saved: the disk is full."},
        {SQLITE_IOERR_WRITE, EIO, "disk I/O error", StoreAction::Write, "could not be saved: the disk reported an error."},
        {SQLITE_CANTOPEN, EROFS, "unable to open database file", StoreAction::Write,
         "is read-only: answers cannot be saved in it or in its folder."},
        {SQLITE_BUSY, 0, "database is locked", StoreAction::Write, "is in use by another program; try again once it is closed."},
        {SQLITE_CORRUPT, 0, "database disk image is malformed", StoreAction::Read, "could not be read: the file is damaged."},
    };
    // The trace prints the message and the errno because several cases share a message and differ
    // only in errno.
    for (const Case& c : cases)
        EXPECT_EQ(ui::describeStoreProblem(store::StoreError("/runs/quon/quon09.mdb", "x", c.message, c.action,
                                                             store::StoreCause::Other, c.engineCode, c.systemErrno)),
                  std::string("The question bank file \"quon09.mdb\" in /runs/quon ") + c.told)
            << c.message << " / " << c.systemErrno;

    // A real folder under the store's name is not "no such file".
    FixtureStore fixture("quon09.mdb", 1);
    // A folder under the store's name: open fails, and the description must tell it apart from a
    // missing file.
    std::filesystem::create_directory(fixture.dir() / "vesko09.mdb");
    try {
        store::Database::open(fixture.dir(), "vesko09.mdb");
        ADD_FAILURE() << "a folder opened as a store";
    } catch (const store::StoreError& error) {
        EXPECT_EQ(ui::describeStoreProblem(error), "The question bank file \"vesko09.mdb\" in " + fixture.dir().string()
                                                       + " could not be read: it is a folder, not a file.");
    }
}

} // namespace
} // namespace norvane::testing
