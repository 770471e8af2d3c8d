/*
 * Keeps handlers as pairs of id and callable, in connection order. Ids count up from 1, so 0 can
 * report that an empty handler was refused.
 */
#include "gui/Signal.hpp"

#include <algorithm>

namespace bgui
{

std::size_t Signal::connectHandler(Handler handler)
{
    if (!handler)
        return 0;
    const std::size_t id = m_nextId++;
    m_handlers.emplace_back(id, std::move(handler));
    return id;
}

bool Signal::disconnect(std::size_t id)
{
    const auto it = std::find_if(m_handlers.begin(), m_handlers.end(), [id](const auto& entry) { return entry.first == id; });
    if (it == m_handlers.end())
        return false;
    m_handlers.erase(it);
    return true;
}

void Signal::disconnectAll()
{
    m_handlers.clear();
}

void Signal::emit() const
{
    // A copy: the handlers may destroy this signal together with its widget.
    const auto handlers = m_handlers;
    // A handler disconnected by an earlier one still runs this time; one connected meanwhile waits
    // for the next emission.
    for (const auto& entry : handlers)
        entry.second();
}

}
