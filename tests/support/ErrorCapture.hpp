#pragma once

#include <SFML/System/Err.hpp>

#include <sstream>
#include <string>

// Collects everything written to SFML's error stream (where the game, the map reader
// and the widget toolkit report faults) while it lives.
class ErrorCapture
{
public:
    ErrorCapture() : previous(sf::err().rdbuf(captured.rdbuf())) {}
    ~ErrorCapture() { sf::err().rdbuf(previous); }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    // What was written so far.
    std::string text() const { return captured.str(); }

private:
    std::ostringstream captured;
    std::streambuf* previous;
};
