#pragma once

#include <stdexcept>
#include <string>

namespace bgui
{

// A widget file that cannot be read or is malformed. what() is one line naming the file,
// the line and what was expected, e.g.
//   ../assets/GUIs/Options.txt:12: expected ';' after the value of 'Size'
class WidgetFileError : public std::runtime_error
{
public:
    // line 0 means the fault concerns the whole file (it could not be read).
    WidgetFileError(const std::string& file, int line, const std::string& reason);

    // The file as it was named to the loader.
    const std::string& getFile() const { return m_file; }

    // The line of the fault, counted from 1; 0 for the whole file.
    int getLine() const { return m_line; }

    // What was wrong, without the file and line.
    const std::string& getReason() const { return m_reason; }

private:
    std::string m_file;
    int m_line;
    std::string m_reason;
};

}
