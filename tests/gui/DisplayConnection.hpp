#pragma once

#include <SFML/Window/Context.hpp>

namespace guitest
{

// SFML closes its X display connection whenever its last GL context goes, and opens a
// new one for the next texture or render texture. A virtual X server may drop a
// connection that arrives right after the previous one closed, which aborts the test.
// Tests that draw call this first: one context, and so one connection, for the process.
inline void keepDisplayOpen()
{
    static sf::Context context;
}

}
