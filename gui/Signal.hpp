#pragma once

#include <cstddef>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

namespace bgui
{

// A list of handlers that a widget calls when something happens to it (a button press,
// a slider move). Handlers run in the order they were connected.
class Signal
{
public:
    using Handler = std::function<void()>;

    // Connects a callable, optionally with arguments bound to it, e.g.
    // connect(&MenuState::startGame, this, 2) or connect([=] { ... }).
    // Returns an id for disconnect().
    template <class Function, class... Args>
    std::size_t connect(Function&& function, Args&&... args)
    {
        if constexpr (sizeof...(Args) == 0)
            return connectHandler(Handler(std::forward<Function>(function)));
        else
            return connectHandler(Handler(
                [function = std::forward<Function>(function),
                 arguments = std::make_tuple(std::forward<Args>(args)...)]() mutable { std::apply(function, arguments); }));
    }

    // Removes one handler; returns false when the id is unknown.
    bool disconnect(std::size_t id);

    // Removes every handler.
    void disconnectAll();

    // Number of connected handlers.
    std::size_t getHandlerCount() const { return m_handlers.size(); }

    // Calls every handler connected when the emission starts, in connection order. The
    // list is copied first so that a handler may disconnect handlers, or destroy the
    // widget that owns this signal, without breaking the loop.
    void emit() const;

private:
    std::size_t connectHandler(Handler handler);

    std::vector<std::pair<std::size_t, Handler>> m_handlers;
    std::size_t m_nextId = 1;
};

}
