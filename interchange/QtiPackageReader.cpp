// Reads a QTI content package: imsmanifest.xml names the items (resources of an "imsqti_item"
// type) in order; each item's pictures are entries resolved from the item's own folder; an
// assessment test in the package gives each item it refers to the title of its section as the
// category.
#include "interchange/Qti.h"
#include "interchange/QtiItem.h"
#include "interchange/XmlReading.h"
#include "interchange/ZipArchive.h"

#include <map>

namespace norvane::interchange {

namespace {

// The line defaults to 0 when no line is known.
void error(ReadResult& result, const std::string& where, const std::string& message, int line = 0)
{
    result.problems.push_back(Problem{where, line, Problem::Kind::Error, message});
}

// Section titles of the items an assessment test refers to, by the items' entry names.
void readSections(const XmlNode& node, const std::string& testEntry, const std::string& section,
                  std::map<std::string, std::string>& categories)
{
    // A nested section passes its own title down, so an item takes the title of its innermost
    // section. Inside an untitled section the item gets no category, even if an outer section has
    // a title. emplace keeps the first title given for an entry, across all tests.
    for (const XmlNode& c : node.children) {
        if (c.isText())
            continue;
        if (c.name == "assessmentSection")
            readSections(c, testEntry, c.attribute("title"), categories);
        else if (c.name == "assessmentItemRef") {
            // The href is resolved from the test's own entry, so that it names the item the way
            // the manifest's resources do.
            const std::string entry = resolveInPackage(testEntry, c.attribute("href"));
            if (!entry.empty() && !section.empty())
                categories.emplace(entry, section);
        } else
            readSections(c, testEntry, section, categories);
    }
}

struct Resource {
    std::string type;
    std::string href; // the entry's name, resolved
};

// Collects resource elements anywhere in the manifest, in document order, without looking inside a
// resource. Each href is resolved from imsmanifest.xml, which sits at the package root.
void collectResources(const XmlNode& node, std::vector<Resource>& resources)
{
    for (const XmlNode& c : node.children) {
        if (c.isText())
            continue;
        if (c.name == "resource")
            resources.push_back(Resource{c.attribute("type"), resolveInPackage("imsmanifest.xml", c.attribute("href"))});
        else
            collectResources(c, resources);
    }
}

} // namespace

ReadResult readQtiPackage(const std::filesystem::path& zip, const Limits& limits)
{
    ReadResult result;
    const std::string where = zip.filename().string();
    std::string reason;
    auto package = ZipReader::open(zip, limits, reason);
    // A package that cannot be opened is unreadable. Refused entries are only reported, and
    // reading goes on with the others.
    if (!package) {
        result.readable = false;
        error(result, where, reason);
        return result;
    }
    for (const ZipReader::Entry& entry : package->entries())
        if (!entry.refusal.empty())
            error(result, where, entry.refusal + ": refused, and never read");

    std::string manifestBytes;
    if (!package->find("imsmanifest.xml")) {
        result.readable = false;
        error(result, where, "not a content package: it has no imsmanifest.xml");
        return result;
    }
    // The manifest is read under the same size limit as an item file. A missing, unreadable or
    // malformed manifest makes the whole package unreadable.
    if (!package->read("imsmanifest.xml", limits.maxFileBytes, manifestBytes, reason)) {
        result.readable = false;
        error(result, where, reason);
        return result;
    }
    XmlDocument manifest = readXmlDocument(manifestBytes);
    if (!manifest.error.empty()) {
        result.readable = false;
        error(result, "imsmanifest.xml", manifest.error, manifest.errorLine);
        return result;
    }
    std::vector<Resource> resources;
    collectResources(manifest.root, resources);

    // Categories: the sections of the package's assessment tests.
    std::map<std::string, std::string> categories;
    // Tests are read in a first pass so that every category is known before any item is read. The
    // type is matched by its prefix, so any version suffix is accepted. A test that fails costs
    // only its categories.
    for (const Resource& r : resources) {
        if (r.type.rfind("imsqti_test", 0) != 0 || r.href.empty())
            continue;
        std::string bytes;
        if (!package->read(r.href, limits.maxFileBytes, bytes, reason)) {
            error(result, r.href, reason);
            continue;
        }
        XmlDocument test = readXmlDocument(bytes);
        if (!test.error.empty()) {
            error(result, r.href, test.error + "; its sections give no categories", test.errorLine);
            continue;
        }
        // Names are normalised so that the 3.0 forms of assessmentSection and assessmentItemRef
        // are found as well.
        normaliseQtiNames(test.root);
        readSections(test.root, r.href, "", categories);
    }

    for (const Resource& r : resources) {
        if (r.type.rfind("imsqti_item", 0) != 0)
            continue;
        if (r.href.empty()) {
            error(result, "imsmanifest.xml", "an item resource names no entry inside the package");
            continue;
        }
        // The limit counts items already added, refused ones included. It is checked before
        // reading, so at most maxItems items are returned.
        if (result.items.size() >= limits.maxItems) {
            error(result, r.href, "more than " + std::to_string(limits.maxItems) + " items: the rest are not read");
            break;
        }
        std::string bytes;
        // Each failed item is reported under its own entry name, and the loop moves on to the next
        // resource.
        if (!package->read(r.href, limits.maxFileBytes, bytes, reason)) {
            error(result, r.href, reason);
            continue;
        }
        XmlDocument doc = readXmlDocument(bytes);
        if (!doc.error.empty()) {
            error(result, r.href, doc.error, doc.errorLine);
            continue;
        }
        normaliseQtiNames(doc.root);
        bool readable = false;
        QtiItem qti = readQtiItemTree(r.href, doc.root, readable);
        if (!readable) {
            error(result, r.href, "not a QTI item: the root element is <" + doc.root.name + ">", doc.root.line);
            continue;
        }
        for (Problem& w : qti.warnings)
            result.problems.push_back(std::move(w));
        ReadItem& item = qti.item;
        // The test resolved its item references from its own entry, so they compare equal to this
        // resolved href.
        if (const auto c = categories.find(r.href); c != categories.end())
            item.category = c->second;
        for (const std::string& src : qti.pictures) {
            if (!item.refusal.empty())
                break;
            if (item.picture) {
                result.problems.push_back(Problem{r.href, item.line, Problem::Kind::Warning,
                                                  "picture " + src + " was left out: a question shows one exhibit"});
                continue;
            }
            // Each picture is resolved from the item's own entry. One that points outside the
            // package, or gives no usable file name, refuses the item.
            const std::string entry = resolveInPackage(r.href, src);
            const std::string name = pictureFileName(entry);
            if (entry.empty() || name.empty()) {
                item.refusal = "picture " + src + " is not inside the package";
                break;
            }
            Picture picture;
            picture.name = name;
            // A picture is read under the picture limit, not the file limit. A failed read refuses
            // the item.
            if (!package->read(entry, limits.maxPictureBytes, picture.bytes, reason)) {
                item.refusal = "picture: " + reason;
                break;
            }
            item.picture = std::move(picture);
        }
        result.items.push_back(std::move(item));
    }
    // This only applies when nothing was read and nothing was reported, so an empty result always
    // says why.
    if (result.items.empty() && result.problems.empty())
        error(result, "imsmanifest.xml", "the manifest lists no QTI item");
    return result;
}

} // namespace norvane::interchange
