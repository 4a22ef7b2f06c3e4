// The import's CSV reader: RFC 4180 quoting with "," and ";", every kind of line break, the
// lenient cases that spreadsheet programs write, and the line where each record starts as
// an editor counts the lines.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "import/import_csv.h"
#include "out/csv.h"

namespace {

struct Expected {
    std::vector<std::string> fields;
    int line;
    bool openQuote = false;
};

std::vector<CsvRecord> readAll(const std::string& data, char separator) {
    CsvReader reader;
    openCsvReader(reader, data.data(), data.size(), separator);
    std::vector<CsvRecord> records;
    CsvRecord record;
    while (nextCsvRecord(reader, record)) records.push_back(record);
    return records;
}

TEST(ImportCsv, RecordsFieldsAndTheLinesTheyStartOn) {
    struct Case {
        const char* what;
        std::string data;
        char separator;
        std::vector<Expected> records;
    } cases[] = {
        {"CR LF rows", "a,b,c\r\n1,2,3\r\n", ',', {{{"a", "b", "c"}, 1}, {{"1", "2", "3"}, 2}}},
        {"no break after the last row", "a,b\n1,2", ',', {{{"a", "b"}, 1}, {{"1", "2"}, 2}}},
        {"LF, a lone CR and CR LF each end a line", "a\rb\nc\r\nd", ',',
         {{{"a"}, 1}, {{"b"}, 2}, {{"c"}, 3}, {{"d"}, 4}}},
        {"the separator and doubled quotes inside quotes", "\"x,y\",\"say \"\"hi\"\"\"\n", ',',
         {{{"x,y", "say \"hi\""}, 1}}},
        {"line breaks inside quotes are kept and counted", "\"l1\r\nl2\",z\nnext,1\n", ',',
         {{{"l1\r\nl2", "z"}, 1}, {{"next", "1"}, 3}}},
        {"a lone LF and a lone CR inside quotes", "\"a\nb\rc\"\nq\n", ',', {{{"a\nb\rc"}, 1}, {{"q"}, 4}}},
        {"empty fields", ",,\n\"\"\na,\n", ',', {{{"", "", ""}, 1}, {{""}, 2}, {{"a", ""}, 3}}},
        {"a separator at the very end", "a,b,", ',', {{{"a", "b", ""}, 1}}},
        {"semicolons: the comma is a character", "a;\"b;c\";d,e\n", ';', {{{"a", "b;c", "d,e"}, 1}}},
        {"a quote inside an unquoted field is a quote", "5'10\",x\n", ',', {{{"5'10\"", "x"}, 1}}},
        {"text after a closing quote belongs to the field", "\"ab\"cd,e\n", ',', {{{"abcd", "e"}, 1}}},
        {"a blank line is a record of one empty field", "a\n\nb\n", ',', {{{"a"}, 1}, {{""}, 2}, {{"b"}, 3}}},
        {"a quote that never closes takes the rest of the file", "a\n\"open,\nrest\n", ',',
         {{{"a"}, 1}, {{"open,\nrest\n"}, 2, true}}},
        {"a lone quote at the end", "x,\"", ',', {{{"x", ""}, 1, true}}},
        // CP932 trail bytes 0x5C and 0x7C are bytes like any other: never a separator or a break.
        {"CP932 bytes pass unchanged", "\x83\x5C\x83\x74\x83\x67,\x95\x5C\r\n", ',',
         {{{"\x83\x5C\x83\x74\x83\x67", "\x95\x5C"}, 1}}},
        {"no data", "", ',', {}},
    };
    for (const Case& c : cases) {
        std::vector<CsvRecord> records = readAll(c.data, c.separator);
        ASSERT_EQ(records.size(), c.records.size()) << c.what;
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].fields, c.records[i].fields) << c.what << ", record " << i;
            EXPECT_EQ(records[i].line, c.records[i].line) << c.what << ", record " << i;
            EXPECT_EQ(records[i].openQuote, c.records[i].openQuote) << c.what << ", record " << i;
        }
    }
}

// A quoted field of many lines moves every later record's line by as many lines.
TEST(ImportCsv, LineNumbersAfterAFieldOfManyLines) {
    std::string data = "h\r\n\"";
    for (int i = 0; i < 1000; ++i) data += "line\r\n";
    data += "\"\r\nafter\r\n";
    std::vector<CsvRecord> records = readAll(data, ',');
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].line, 2);
    EXPECT_EQ(records[1].fields[0].size(), 6000u);
    EXPECT_EQ(records[2].line, 1003);
    EXPECT_EQ(records[2].fields, std::vector<std::string>{"after"});
}

// Rows the export's writer writes, of fields made of the characters that need quoting and
// CP932 bytes beside them, read back field for field; each row starts on the line that the
// line breaks written before it make.
TEST(ImportCsv, WhatTheExportWritesReadsBackFieldForField) {
    const std::vector<std::string> pieces = {"a", ",", "\"", "\r", "\n", "\r\n", " ", "", "\x82\xA0", "\x83\x5C", ";", "\"\""};
    std::mt19937 random(20240501);
    std::vector<std::vector<std::string>> rows;
    std::string written;
    std::vector<int> lines;
    int line = 1;
    for (int r = 0; r < 2000; ++r) {
        std::vector<std::string> row(1 + random() % 6);
        for (std::string& field : row) {
            for (unsigned k = random() % 5; k > 0; --k) field += pieces[random() % pieces.size()];
        }
        size_t before = written.size();
        appendCsvRow(written, row);
        rows.push_back(row);
        lines.push_back(line);
        for (size_t i = before; i < written.size(); ++i) {
            if (written[i] == '\n' || (written[i] == '\r' && (i + 1 == written.size() || written[i + 1] != '\n'))) ++line;
        }
    }
    std::vector<CsvRecord> records = readAll(written, ',');
    ASSERT_EQ(records.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(records[i].fields, rows[i]) << "row " << i;
        ASSERT_EQ(records[i].line, lines[i]) << "row " << i;
        ASSERT_FALSE(records[i].openQuote) << "row " << i;
    }
}

}  // namespace
