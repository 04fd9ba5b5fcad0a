#pragma once
// Small banks of a user's own, written by the tests: a GIFT file (two categories, a question
// with three answers that the import refuses, a multiple-answer question) and a QTI package with
// a picture, and banks of any size and number of categories.
#include "tests/interchange/ZipFixture.h"

#include <QBuffer>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <string>

namespace norvane::testing {

inline const std::string kGiftBank = R"($CATEGORY: Networks

::Q1:: Which port does plain web traffic use? {=80 ~21 ~22 ~25}

::Q2:: Which of these are private address ranges? {
~%50%10.0.0.0/8
~%50%192.168.0.0/16
~%-100%8.8.8.0/24
~%-100%1.1.1.0/24
}

$CATEGORY: Storage

::Q3:: Which level mirrors two disks? {=RAID 1 ~RAID 0 ~RAID 5 ~JBOD}

::Q4:: Which is a file system? {=ext4 ~ATA ~SCSI}

::Q5:: Which is a journaling file system? {=ext4 ~FAT12 ~FAT16 ~FAT32 ~exFAT}
)";

inline void writeText(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

// A GIFT file of `questions` questions spread round-robin over `categories` categories.
inline void writeGiftBank(const std::filesystem::path& file, int questions, int categories)
{
    std::string text;
    for (int c = 0; c < categories; ++c)
        for (int q = c; q < questions; q += categories)
            text += "$CATEGORY: Section " + std::to_string(c + 1) + "\n\n::Q" + std::to_string(q + 1)
                + ":: Question number " + std::to_string(q + 1) + "? {=right ~wrong one ~wrong two ~wrong three}\n\n";
    writeText(file, text);
}

inline std::string pngBytes()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data().toStdString();
}

inline std::string qtiItem(const std::string& id, const std::string& stem, const std::string& correct)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<assessmentItem xmlns="http://www.imsglobal.org/xsd/imsqti_v2p1" identifier=")" + id + R"(" title=")" + id + R"(">
<responseDeclaration identifier="RESPONSE" cardinality="single" baseType="identifier"><correctResponse><value>)"
        + correct + R"(</value></correctResponse></responseDeclaration>
<itemBody><p>)" + stem + R"(</p>
<choiceInteraction responseIdentifier="RESPONSE" maxChoices="1">
<simpleChoice identifier="A">Alpha</simpleChoice><simpleChoice identifier="B">Beta</simpleChoice>
<simpleChoice identifier="C">Gamma</simpleChoice><simpleChoice identifier="D">Delta</simpleChoice>
</choiceInteraction></itemBody></assessmentItem>)";
}

// Three items, the first with a picture beside it in the package.
inline void writeQtiPackage(const std::filesystem::path& file)
{
    const std::string manifest = R"(<?xml version="1.0"?>
<manifest xmlns="http://www.imsglobal.org/xsd/imscp_v1p1" identifier="m"><resources>
<resource identifier="i1" type="imsqti_item_xmlv2p1" href="items/one.xml"/>
<resource identifier="i2" type="imsqti_item_xmlv2p1" href="items/two.xml"/>
<resource identifier="i3" type="imsqti_item_xmlv2p1" href="items/three.xml"/>
</resources></manifest>)";
    interchange::testing::writeZipFixture(
        file, {{"imsmanifest.xml", manifest},
               {"items/one.xml", qtiItem("i1", "<img src=\"../images/board.png\"/>Which slot is shown?", "B")},
               {"items/two.xml", qtiItem("i2", "Second question", "C")},
               {"items/three.xml", qtiItem("i3", "Third question", "A")},
               {"images/board.png", pngBytes()}});
}

} // namespace norvane::testing
