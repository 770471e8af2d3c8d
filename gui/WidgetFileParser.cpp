/*
 * Turns widget-file text into a tree of WidgetFileNode blocks by recursive descent, without
 * judging what the properties mean. parse checks the bytes first, then hands each top-level block
 * to parseBlock, which calls itself for nested blocks and parseValue for property values;
 * parseValue and parseList call each other for nested lists. They all share one cursor, m_pos, and
 * its line, m_line, so each reader must leave the cursor just past what it consumed. The first
 * mistake throws through fail, so the caller gets a whole tree or none.
 */
#include "gui/WidgetFileParser.hpp"

#include "gui/WidgetFileError.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace bgui
{

namespace
{
// Deep enough for any real panel, shallow enough that recursion can never exhaust the stack.
constexpr int maximumDepth = 32;

// Matching is case-sensitive. A new kind needs the array size raised and the list in parseBlock's
// error message extended too.
constexpr std::array<std::string_view, 8> blockTypes = {"Button", "Slider", "TextField", "Label", "Picture", "Panel", "Group", "Renderer"};

bool isIdentifierStart(char c)
{
    // The cast matters: the ctype functions have undefined behaviour for a negative char, which
    // UTF-8 bytes become where char is signed.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool isIdentifierChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Deliberately wider than a number: letters are taken so that "12px" is reported whole, and blanks
// and signs so that "50% - 10" stays one expression. Newlines, ',' , ')' and ';' end it.
bool isNumberChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '%' || c == '+' || c == '-' || c == ' ' ||
           c == '\t';
}

// Returns 0 to 15, or -1 for a character that is not a hex digit, which parseColorLiteral uses as
// its validity test.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
}

WidgetFileParser::WidgetFileParser(const std::string& text, const std::string& fileName) : m_text(text), m_file(fileName) {}

// Does not return, and callers depend on that: parseValue ends with this call instead of a return
// statement.
void WidgetFileParser::fail(int line, const std::string& reason) const
{
    throw WidgetFileError(m_file, line, reason);
}

// Runs before any scanning and keeps its own line count, so m_pos and m_line are untouched when
// parsing starts.
void WidgetFileParser::checkEncoding() const
{
    int line = 1;
    std::size_t i = 0;
    while (i < m_text.size())
    {
        const auto byte = static_cast<unsigned char>(m_text[i]);
        std::size_t length = 1;
        if (byte == '\n')
            ++line;
        else if (byte == 0)
            fail(line, "unexpected NUL byte (is this a text file?)");
        else if (byte >= 0x80)
        {
            // The lead byte gives the sequence length: 0xC3 & 0xE0 is 0xC0, so two bytes. 0xC0 and
            // 0xC1 could only begin overlong forms of ASCII, and leads above 0xF4 would lie beyond
            // U+10FFFF.
            if ((byte & 0xE0) == 0xC0 && byte >= 0xC2)
                length = 2;
            else if ((byte & 0xF0) == 0xE0)
                length = 3;
            else if ((byte & 0xF8) == 0xF0 && byte <= 0xF4)
                length = 4;
            else
                fail(line, "the text is not valid UTF-8");
            // A sequence cut off by the end of the text must be caught here, before the loop below
            // reads its continuation bytes.
            if (i + length > m_text.size())
                fail(line, "the text is not valid UTF-8");
            for (std::size_t k = 1; k < length; ++k)
                if ((static_cast<unsigned char>(m_text[i + k]) & 0xC0) != 0x80)
                    fail(line, "the text is not valid UTF-8");
        }
        i += length;
    }
}

// The one place where m_line grows. Code that sets m_pos directly must not cross a newline, or
// later errors name the wrong line.
void WidgetFileParser::advance()
{
    if (peek() == '\n')
        ++m_line;
    ++m_pos;
}

void WidgetFileParser::skipSpacesOnLine()
{
    while (peek() == ' ' || peek() == '\t' || peek() == '\r')
        advance();
}

// Skips whitespace, newlines and both comment styles in any mixture, stopping at the first other
// character or the end.
void WidgetFileParser::skipBlank()
{
    while (!atEnd())
    {
        const char c = peek();
        if (std::isspace(static_cast<unsigned char>(c)))
            advance();
        else if (c == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '/')
        {
            // The newline itself is left for the next round, where advance counts it.
            while (!atEnd() && peek() != '\n')
                advance();
        }
        else if (c == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '*')
        {
            const int opened = m_line;
            advance();
            advance();
            while (!atEnd() && !(peek() == '*' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '/'))
                advance();
            if (atEnd())
                fail(opened, "unterminated comment: '/*' has no closing '*/'");
            advance();
            advance();
        }
        else
            break;
    }
}

// Control characters and bytes from 0x7F up are not quoted, which keeps stray codes and fragments
// of a UTF-8 sequence out of messages.
std::string WidgetFileParser::describeHere() const
{
    if (atEnd())
        return "the end of the file";
    const auto byte = static_cast<unsigned char>(peek());
    if (byte < 0x20 || byte >= 0x7F)
        return "an unexpected character";
    return std::string("'") + peek() + "'";
}

// May return an empty string without moving. Callers either test the first character beforehand or
// check the result.
std::string WidgetFileParser::readIdentifier()
{
    const std::size_t start = m_pos;
    while (isIdentifierChar(peek()))
        advance();
    return m_text.substr(start, m_pos - start);
}

// Quotes allow names an identifier cannot hold, as in Button."start game". Both forms can come
// back empty, which callers reject.
std::string WidgetFileParser::readName()
{
    if (peek() == '"')
        return readString();
    return readIdentifier();
}

// Expects the cursor on the opening quote and leaves it after the closing one. The result has its
// escapes resolved; other bytes, UTF-8 included, are copied unchanged.
std::string WidgetFileParser::readString()
{
    const int opened = m_line;
    advance(); // opening quote
    std::string result;
    while (true)
    {
        // A string may not span lines. Stopping at the newline reports a forgotten quote on the
        // line where the string began instead of swallowing the following lines.
        if (atEnd() || peek() == '\n')
            fail(opened, "unterminated string: a '\"' is missing");
        const char c = peek();
        advance();
        if (c == '"')
            return result;
        if (c != '\\')
        {
            result += c;
            continue;
        }
        const char escaped = peek();
        if (escaped == '"' || escaped == '\\')
            result += escaped;
        else if (escaped == 'n')
            result += '\n';
        else if (escaped == 't')
            result += '\t';
        else
            fail(m_line, std::string("unknown escape '\\") + (atEnd() ? std::string() : std::string(1, escaped)) +
                             "' in a string (use \\\", \\\\, \\n or \\t)");
        advance();
    }
}

std::vector<WidgetFileNode> WidgetFileParser::parse()
{
    checkEncoding();
    // A UTF-8 byte order mark is neither blank nor an identifier start, so left in place it would
    // fail as an unexpected character.
    if (m_text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        m_pos = 3;

    std::vector<WidgetFileNode> nodes;
    while (true)
    {
        skipBlank();
        if (atEnd())
            break;
        if (peek() == '}')
            fail(m_line, "unexpected '}': no block is open");
        if (!isIdentifierStart(peek()))
            fail(m_line, "expected a widget block such as 'Button.name { ... }', found " + describeHere());
        const int line = m_line;
        const std::string type = readIdentifier();
        skipBlank();
        // Caught here because parseBlock would otherwise complain about an unknown widget type,
        // which misleads when a property has merely slipped outside its block.
        if (peek() == '=')
            fail(line, "property '" + type + "' stands outside any block; expected a widget block such as 'Button.name { ... }'");
        nodes.push_back(parseBlock(type, line, 1));
    }
    return nodes;
}

// Called with the type already read and the cursor after it; returns with the cursor past the
// closing '}'. Properties and children keep file order within their own lists, and repeated keys
// are all kept.
WidgetFileNode WidgetFileParser::parseBlock(const std::string& type, int line, int depth)
{
    // Top-level blocks have depth 1, so 32 levels pass and the 33rd fails.
    if (depth > maximumDepth)
        fail(line, "blocks are nested too deeply");
    if (std::find(blockTypes.begin(), blockTypes.end(), type) == blockTypes.end())
        fail(line, "unknown widget type '" + type + "' (expected Button, Slider, TextField, Label, Picture, Panel, Group or Renderer)");

    WidgetFileNode node;
    node.type = type;
    node.line = line;
    skipBlank();
    if (peek() == '.')
    {
        advance();
        // No blanks are skipped after the '.', so the name must follow it directly, though blanks
        // may stand before it.
        node.name = readName();
        if (node.name.empty())
            fail(m_line, "expected a name after '" + type + ".'");
        skipBlank();
    }
    if (peek() != '{')
        fail(m_line, "expected '{' after '" + node.describe() + "', found " + describeHere());
    advance();

    while (true)
    {
        skipBlank();
        if (atEnd())
            fail(m_line, "expected '}' to close '" + node.describe() + "' opened on line " + std::to_string(line));
        if (peek() == '}')
        {
            advance();
            return node;
        }
        if (!isIdentifierStart(peek()))
            fail(m_line, "expected a property or a block inside '" + node.describe() + "', found " + describeHere());

        const int keyLine = m_line;
        const std::string key = readIdentifier();
        skipBlank();
        // The character after the word decides: '=' makes it a property, '.' or '{' a nested block
        // whose type it is.
        if (peek() == '=')
        {
            advance();
            skipBlank();
            WidgetFileNode::Property property;
            property.key = key;
            property.line = keyLine;
            property.value = parseValue(key, depth);
            // A missing ';' is reported where the value ended, not where the next word is.
            const int valueEnd = m_line;
            skipBlank();
            if (peek() != ';')
                fail(valueEnd, "expected ';' after the value of '" + key + "'");
            advance();
            node.properties.push_back(std::move(property));
        }
        else if (peek() == '.' || peek() == '{')
            node.children.push_back(parseBlock(key, keyLine, depth + 1));
        else
            fail(keyLine, "expected '=' after '" + key + "'");
    }
}

WidgetFileValue WidgetFileParser::parseValue(const std::string& key, int depth)
{
    // Values start at their block's depth and each list adds one, so the doubled bound leaves a
    // list in the deepest block 32 further levels.
    if (depth > maximumDepth * 2)
        fail(m_line, "values are nested too deeply in '" + key + "'");

    WidgetFileValue value;
    value.line = m_line;
    const char c = peek();
    if (c == '"')
    {
        value.kind = WidgetFileValue::Kind::String;
        value.text = readString();
        return value;
    }
    if (c == '#')
        return parseColorLiteral(key);
    if (c == '&')
    {
        advance();
        value.kind = WidgetFileValue::Kind::Reference;
        value.text = readName();
        if (value.text.empty())
            fail(value.line, "expected a renderer id after '&' in '" + key + "'");
        return value;
    }
    if (c == '(')
    {
        advance();
        value.kind = WidgetFileValue::Kind::Tuple;
        return parseList(key, depth, std::move(value));
    }
    if (isIdentifierStart(c))
    {
        value.text = readIdentifier();
        // A word directly followed by '(' is a call such as rgb(...).
        const std::size_t afterWord = m_pos;
        skipSpacesOnLine();
        if (peek() == '(')
        {
            advance();
            value.kind = WidgetFileValue::Kind::Call;
            return parseList(key, depth, std::move(value));
        }
        // Gives back the blanks skipped while looking for '('. Restoring m_pos alone is enough
        // because skipSpacesOnLine never passes a newline, so m_line has not changed.
        m_pos = afterWord;
        value.kind = WidgetFileValue::Kind::Word;
        return value;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-')
        return parseNumber(key);
    fail(m_line, "expected a value for '" + key + "', found " + describeHere());
}

// Fills a Tuple or Call whose kind, line and word are already set, starting just after '('. For
// rgb(1, 2, 3) the word "rgb" stays in text and three items are added.
WidgetFileValue WidgetFileParser::parseList(const std::string& key, int depth, WidgetFileValue list)
{
    const int opened = list.line;
    while (true)
    {
        skipBlank();
        // A value is required after '(' and after each ',', so an empty list and a trailing comma
        // both fail in parseValue.
        list.items.push_back(parseValue(key, depth + 1));
        skipBlank();
        if (peek() == ',')
        {
            advance();
            continue;
        }
        if (peek() == ')')
        {
            advance();
            return list;
        }
        fail(m_line, "expected ',' or ')' in the list of '" + key + "' opened on line " + std::to_string(opened) + ", found " +
                         describeHere());
    }
}

WidgetFileValue WidgetFileParser::parseNumber(const std::string& key)
{
    WidgetFileValue value;
    value.kind = WidgetFileValue::Kind::Number;
    value.line = m_line;
    const std::size_t start = m_pos;
    while (!atEnd() && isNumberChar(peek()))
        advance();
    std::string text = m_text.substr(start, m_pos - start);
    // Blanks count as number characters, so those before a ';' or a comment were read too and are
    // trimmed here.
    text.erase(text.find_last_not_of(" \t") + 1);
    value.text = text;
    std::string why;
    if (!Layout::parse(text, value.number, &why))
        fail(value.line, "bad number '" + text + "' for '" + key + "' (" + why + ")");
    value.percent = text.find('%') != std::string::npos;
    return value;
}

WidgetFileValue WidgetFileParser::parseColorLiteral(const std::string& key)
{
    WidgetFileValue value;
    value.kind = WidgetFileValue::Kind::Color;
    value.line = m_line;
    const std::size_t start = m_pos;
    advance(); // '#'
    while (std::isalnum(static_cast<unsigned char>(peek())))
        advance();
    value.text = m_text.substr(start, m_pos - start);
    const std::string digits = value.text.substr(1);

    const bool hex = std::all_of(digits.begin(), digits.end(), [](char d) { return hexDigit(d) >= 0; });
    const std::size_t length = digits.size();
    if (!hex || (length != 3 && length != 4 && length != 6 && length != 8))
        fail(value.line, "bad colour '" + value.text + "' for '" + key + "' (expected #RGB, #RRGGBB or #RRGGBBAA)");

    // Alpha starts at 255 and stays there unless a fourth channel is given, by four or eight
    // digits.
    std::array<sf::Uint8, 4> channels = {0, 0, 0, 255};
    const bool shortForm = length <= 4;
    for (std::size_t channel = 0; channel < (shortForm ? length : length / 2); ++channel)
    {
        // Multiplying by 17 doubles the digit: F gives 255 and 8 gives 136, so #F80 equals
        // #FF8800. In the long form, "80" gives 8 * 16 + 0 = 128.
        if (shortForm)
            channels[channel] = static_cast<sf::Uint8>(hexDigit(digits[channel]) * 17);
        else
            channels[channel] = static_cast<sf::Uint8>(hexDigit(digits[2 * channel]) * 16 + hexDigit(digits[2 * channel + 1]));
    }
    value.color = sf::Color(channels[0], channels[1], channels[2], channels[3]);
    return value;
}

}
