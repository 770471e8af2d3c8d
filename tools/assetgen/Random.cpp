/*
 * Steps a 64-bit counter by a fixed constant and scrambles it, so a draw depends only on the seed
 * and on how many draws came before.
 */
#include "Random.hpp"

namespace
{
std::uint64_t mix64(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
} // namespace

Random::Random(std::uint64_t seed) : state(seed) {}

std::uint32_t Random::next()
{
    state += 0x9e3779b97f4a7c15ULL;
    return static_cast<std::uint32_t>(mix64(state) >> 32);
}

float Random::uniform()
{
    // 24 bits fill a float's mantissa exactly, so the result never rounds up to 1.
    return static_cast<float>(next() >> 8) * (1.f / 16777216.f);
}

float Random::range(float low, float high)
{
    return low + (high - low) * uniform();
}

int Random::below(int count)
{
    if (count <= 0)
        return 0;
    return static_cast<int>(next() % static_cast<std::uint32_t>(count));
}

float Random::hash(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    std::uint64_t key = (static_cast<std::uint64_t>(a) << 32) ^ (static_cast<std::uint64_t>(b) << 16) ^ c;
    // Adding c again separates inputs whose shifted fields overlap: for equal a, (b = 1, c = 0)
    // and (b = 0, c = 65536) XOR to the same key.
    key = mix64(key + 0x9e3779b97f4a7c15ULL * (c + 1));
    return static_cast<float>(key >> 40) * (1.f / 16777216.f);
}
