#include "engine/AudioAhead.hpp"

#include <SFML/Audio/SoundBuffer.hpp>

#include <future>
#include <memory>

namespace Quarnel
{

void AudioAhead::start()
{
    // The device lives as long as any sound resource does; this one is held for the whole
    // run, like the asset store's default sound, so the device is opened exactly once.
    static std::unique_ptr<sf::SoundBuffer> holder;
    static std::future<void> opening;
    if (opening.valid())
        return;
    opening = std::async(std::launch::async, [] { holder = std::make_unique<sf::SoundBuffer>(); });
}

} // namespace Quarnel
