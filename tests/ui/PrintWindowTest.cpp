/*
 * Checks which outcome printWindow picks, using scripted printer and message services. With a
 * printer it prints at once and reports a failed print in one message. Without one it proposes a
 * PDF in the home folder named after the title and today's date, and saves only where a queued
 * choice points. The fixture's services live for the whole test, so recorded calls and queued
 * choices carry over from one print() call to the next.
 */
#include "ui/PrintWindow.h"
#include "ui/testing/ScriptedServices.h"
#include "tests/support/TempDir.h"

#include <QDate>
#include <QDir>
#include <QLabel>

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

namespace norvane::ui {
namespace {

struct PrintFixture {
    PrintFixture() : page(QStringLiteral("A page to print"))
    {
        page.resize(300, 120);
    }
    testing::ScriptedServices services;
    QLabel page;
    norvane::testing::TempDir dir;

    PrintOutcome print() { return printWindow(services.printer, services.messages, page, "Norvane score sheet"); }
};

TEST(PrintWindow, UsesTheDefaultPrinterWithoutAskingAnything)
{
    PrintFixture f;
    EXPECT_EQ(f.print(), PrintOutcome::Printed);
    EXPECT_EQ(f.services.printer.printed.size(), 1u);
    EXPECT_TRUE(f.services.printer.proposedPdfFiles.empty());
    EXPECT_TRUE(f.services.messages.calls.empty());

    // With succeed off the scripted printer fails, and the failure is told in exactly one message:
    // the count goes from zero to one.
    f.services.printer.succeed = false;
    EXPECT_EQ(f.print(), PrintOutcome::Failed);
    EXPECT_EQ(f.services.messages.calls.size(), 1u);
}

TEST(PrintWindow, WithoutAPrinterSavesAPdfWhereTheCandidateSays)
{
    PrintFixture f;
    f.services.printer.hasPrinter = false;
    const std::string day = QDate::currentDate().toString(Qt::ISODate).toStdString();
    const std::filesystem::path proposed =
        std::filesystem::path(QDir::homePath().toStdString()) / ("Norvane score sheet " + day + ".pdf");

    // With no PDF choice queued, the file is proposed but nothing is written, so the outcome is
    // Cancelled and no message is shown.
    EXPECT_EQ(f.print(), PrintOutcome::Cancelled);
    EXPECT_EQ(f.services.printer.proposedPdfFiles, std::vector<std::filesystem::path>{proposed});
    EXPECT_TRUE(f.services.printer.pdfWritten.empty());
    EXPECT_TRUE(f.services.messages.calls.empty());

    const std::filesystem::path pdf = f.dir.path() / "sheet.pdf";
    f.services.printer.pdfChoices.push_back(pdf);
    EXPECT_EQ(f.print(), PrintOutcome::SavedAsPdf);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_GT(std::filesystem::file_size(pdf), 500u);

    // A folder that does not exist makes the save fail. The message names the path and the
    // system's reason for a missing entry, and no file is left behind.
    const std::filesystem::path nowhere = f.dir.path() / "missing" / "sheet.pdf";
    f.services.printer.pdfChoices.push_back(nowhere);
    EXPECT_EQ(f.print(), PrintOutcome::Failed);
    ASSERT_EQ(f.services.messages.calls.size(), 1u);
    EXPECT_NE(f.services.messages.calls[0].text.find(nowhere.string()), std::string::npos);
    EXPECT_NE(f.services.messages.calls[0].text.find(std::strerror(ENOENT)), std::string::npos)
        << "the message says why";
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

} // namespace
} // namespace norvane::ui
