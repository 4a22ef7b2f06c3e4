// Reads the report page's data back, on the tests' side: the element's Base64, inflated with
// zlib, its packed fields as out/page_data.h describes them.
#ifndef STHENOLOG_TESTS_REPORT_PAGE_DATA_READER_H
#define STHENOLOG_TESTS_REPORT_PAGE_DATA_READER_H

#include <nlohmann/json.hpp>

#include <string>

// The fields of the page's data, each column as an array: its whole numbers as numbers (a
// number beyond 64 bits as a string of its digits), null for none, the steps of the columns
// written as steps added up, the 'X' columns whole. A null document when the page holds no data
// element or it cannot be read.
nlohmann::json readPageData(const std::string& page);

// The bytes that Base64 text of raw DEFLATE compresses; std::runtime_error when it is none.
std::string inflateBase64(const std::string& text);

#endif
