/*
 * Computes the store's version stamp from one FNV-1a digest. In a fixed order it takes the schema
 * script for the bank count, the category names, each bank's questions, the test information, and
 * every exhibit's name and bytes. Banks are hashed by ascending question ID and exhibits in the
 * map's name order, so the stamp does not depend on source or insertion order. The 64-bit digest
 * is then folded to a positive 31-bit value.
 */
#include "tools/bank-compiler/ContentStamp.h"

#include "store/Schema.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace norvane::tools {

namespace {

// FNV-1a over length-prefixed fields, so that no two different sequences of fields hash alike
// by running into each other.
class Digest {
public:
    void add(const std::string& text)
    {
        // The length goes in first, so "ab" then "c" and "a" then "bc" feed different bytes.
        addNumber(static_cast<long long>(text.size()));
        mix(text.data(), text.size());
    }
    // Mixes the number's bytes as they lie in memory.
    void addNumber(long long n) { mix(reinterpret_cast<const char*>(&n), sizeof n); }
    std::uint64_t value() const { return hash_; }

private:
    void mix(const char* bytes, size_t size)
    {
        for (size_t i = 0; i < size; ++i) {
            hash_ ^= static_cast<unsigned char>(bytes[i]);
            hash_ *= 0x100000001b3ULL;
        }
    }
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

std::string bytesOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened yields an empty string, which is hashed like any other content.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

int contentStamp(const StoreContent& content, const std::map<std::string, std::filesystem::path>& exhibits)
{
    Digest d;
    d.add(store::schemaScript(static_cast<int>(content.banks.size())));
    for (const std::string& category : content.categories)
        d.add(category);
    // The bank is taken by copy, so sorting leaves the content as given. Its size goes in before
    // its rows.
    for (std::vector<StoredQuestion> bank : content.banks) {
        // Stored by ascending ID, whatever the order of the sources.
        std::sort(bank.begin(), bank.end(), [](const StoredQuestion& a, const StoredQuestion& b) { return a.id < b.id; });
        d.addNumber(static_cast<long long>(bank.size()));
        for (const StoredQuestion& q : bank) {
            d.addNumber(q.id);
            for (const std::string* text : {&q.question, &q.answers[0], &q.answers[1], &q.answers[2], &q.answers[3],
                                            &q.explanation, &q.diagram, &q.type})
                d.add(*text);
            for (bool flag : q.correct)
                d.addNumber(flag ? 1 : 0);
            d.addNumber(q.catid);
        }
    }
    const TestInformationRow& t = content.testInformation;
    for (const std::string* text : {&t.testName, &t.authorName, &t.copyrightDate, &t.testDescription,
                                    &t.testDisclaimer, &t.numberOfQuestions})
        d.add(*text);
    for (const auto& [name, file] : exhibits) {
        d.add(name);
        d.add(bytesOf(file));
    }
    const std::uint64_t h = d.value();
    // Folds the high bits into the low 31 and masks the sign bit off, so the result fits a
    // non-negative int.
    const int stamp = static_cast<int>((h ^ (h >> 31) ^ (h >> 62)) & 0x7fffffffULL);
    // Zero becomes 1, keeping the stamp positive.
    return stamp == 0 ? 1 : stamp;
}

} // namespace norvane::tools
