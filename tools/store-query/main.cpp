// store-query STORE_FILE 'STATEMENT'
// Runs one statement, written in the banks' dialect, on a store file through the same store
// layer the programs use. A SELECT prints a header of table-qualified column names and one
// tab-separated line per row (null as an empty field; tabs, line breaks and backslashes inside
// a value as \t, \n, \r and \\); an action statement prints the number of rows changed.
#include "store/Database.h"
#include "store/StoreError.h"

#include <cctype>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

std::string escaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\\': out += "\\\\"; break;
        default: out += c;
        }
    }
    return out;
}

bool isQuery(const std::string& statement)
{
    size_t i = 0;
    while (i < statement.size() && std::isspace(static_cast<unsigned char>(statement[i])))
        ++i;
    std::string word;
    while (i < statement.size() && std::isalpha(static_cast<unsigned char>(statement[i])))
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(statement[i++])));
    return word == "select";
}

} // namespace

int main(int argc, char** argv)
{
    using namespace norvane::store;
    const char* usage = "usage: store-query STORE_FILE 'STATEMENT'\n";
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << usage << "Runs one statement, in the banks' dialect, on a store file; a SELECT prints its rows"
                              " tab-separated, an action statement the number of rows changed.\n";
        return 0;
    }
    if (argc != 3) {
        std::cerr << usage;
        return 2;
    }
    const std::filesystem::path file(argv[1]);
    const std::string statement(argv[2]);
    try {
        const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
        Database db = Database::open(folder, file.filename().string());
        if (!isQuery(statement)) {
            std::cout << db.execute(statement) << "\n";
            return 0;
        }
        RecordSet rows = db.openRecordSet(statement, RecordSetKind::Snapshot);
        for (int i = 0; i < rows.fieldCount(); ++i)
            std::cout << (i ? "\t" : "") << rows.qualifiedFieldName(i);
        std::cout << "\n";
        if (rows.recordCount() > 0)
            for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
                for (int i = 0; i < rows.fieldCount(); ++i)
                    std::cout << (i ? "\t" : "") << escaped(rows.field(i).toText());
                std::cout << "\n";
            }
        return 0;
    } catch (const StoreError& e) {
        std::cerr << "store-query: " << e.what() << "\n";
        return 1;
    }
}
