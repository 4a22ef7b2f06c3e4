// The CSV reader.
#include "import/import_csv.h"

void openCsvReader(CsvReader& reader, const char* data, size_t size, char separator) {
    reader.position = data;
    reader.end = data + size;
    reader.separator = separator;
    reader.line = 1;
}

namespace {

// At a CR or LF: moves past the line break (CR LF is one) and counts the line.
void skipLineBreak(CsvReader& reader) {
    if (*reader.position == '\r' && reader.end - reader.position >= 2 && reader.position[1] == '\n')
        ++reader.position;
    ++reader.position;
    ++reader.line;
}

}  // namespace

bool nextCsvRecord(CsvReader& reader, CsvRecord& record) {
    record.fields.clear();
    record.openQuote = false;
    record.line = reader.line;
    if (reader.position >= reader.end) return false;

    std::string field;
    while (true) {
        field.clear();
        const char* p = reader.position;
        if (p < reader.end && *p == '"') {
            // Quoted: up to the quote that is not doubled; line breaks inside are kept.
            reader.position = ++p;
            bool closed = false;
            while (reader.position < reader.end) {
                char c = *reader.position;
                if (c == '"') {
                    if (reader.end - reader.position >= 2 && reader.position[1] == '"') {
                        field.push_back('"');
                        reader.position += 2;
                        continue;
                    }
                    ++reader.position;
                    closed = true;
                    break;
                }
                if (c == '\r' || c == '\n') {
                    const char* start = reader.position;
                    skipLineBreak(reader);
                    field.append(start, static_cast<size_t>(reader.position - start));
                    continue;
                }
                field.push_back(c);
                ++reader.position;
            }
            if (!closed) {
                record.openQuote = true;
                record.fields.push_back(field);
                return true;
            }
        }
        // Unquoted, or what follows a closing quote: up to the separator or the line end.
        p = reader.position;
        while (p < reader.end && *p != reader.separator && *p != '\r' && *p != '\n') ++p;
        field.append(reader.position, static_cast<size_t>(p - reader.position));
        reader.position = p;
        record.fields.push_back(field);
        if (p == reader.end) return true;
        if (*p == reader.separator) {
            ++reader.position;
            continue;
        }
        skipLineBreak(reader);
        return true;
    }
}
