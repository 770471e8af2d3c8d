#pragma once

#include "gui/WidgetFileNode.hpp"

#include <string>
#include <vector>

namespace bgui
{

// Reads the text of a widget file into blocks, properties and values, checking only the
// syntax (braces, '=', ';', strings, numbers, colour literals). Giving the properties a
// meaning is the loader's job. Every fault throws WidgetFileError with the line.
class WidgetFileParser
{
public:
    // fileName is used in messages only.
    WidgetFileParser(const std::string& text, const std::string& fileName);

    // The top-level blocks of the file, in file order.
    std::vector<WidgetFileNode> parse();

private:
    [[noreturn]] void fail(int line, const std::string& reason) const;
    void checkEncoding() const;
    bool atEnd() const { return m_pos >= m_text.size(); }
    char peek() const { return atEnd() ? '\0' : m_text[m_pos]; }
    void advance();
    void skipBlank();
    void skipSpacesOnLine();
    std::string readIdentifier();
    std::string readName();
    std::string readString();
    std::string describeHere() const;
    WidgetFileNode parseBlock(const std::string& type, int line, int depth);
    WidgetFileValue parseValue(const std::string& key, int depth);
    WidgetFileValue parseList(const std::string& key, int depth, WidgetFileValue list);
    WidgetFileValue parseNumber(const std::string& key);
    WidgetFileValue parseColorLiteral(const std::string& key);

    const std::string& m_text;
    std::string m_file;
    std::size_t m_pos = 0;
    int m_line = 1;
};

}
