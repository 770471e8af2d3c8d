/*
 * Lends sf::err() a local buffer while the callback runs, then hands back what was written.
 */
#include "map/DecoderMessage.hpp"

#include <SFML/System/Err.hpp>

#include <sstream>

namespace Quarnel
{

std::string catchDecoderMessage(const std::function<void()>& load)
{
    std::ostringstream caught;
    std::streambuf* previous = sf::err().rdbuf(caught.rdbuf());
    try
    {
        load();
    }
    catch (...)
    {
        // The local buffer dies with this function, so the stream must be given its own back
        // before the exception leaves.
        sf::err().rdbuf(previous);
        throw;
    }
    sf::err().rdbuf(previous);
    std::string text = caught.str();
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

} // namespace Quarnel
