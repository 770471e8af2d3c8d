/*
 * Builds the one-line message that what() returns, and keeps the file, line and reason apart as
 * well for the getters.
 */
#include "gui/WidgetFileError.hpp"

namespace bgui
{

namespace
{
std::string formatMessage(const std::string& file, int line, const std::string& reason)
{
    return line > 0 ? file + ":" + std::to_string(line) + ": " + reason : file + ": " + reason;
}
}

WidgetFileError::WidgetFileError(const std::string& file, int line, const std::string& reason)
    : std::runtime_error(formatMessage(file, line, reason)), m_file(file), m_line(line), m_reason(reason)
{
}

}
