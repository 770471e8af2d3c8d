#pragma once

#include "core/GameState.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A screen that writes every call it receives into a shared log ("A.init", "A.update",
// ...) and can run a test's own code inside init or update, so tests can see exactly
// when the manager and the frame loop call into screens.
class RecordingScreen : public Quarnel::GameState
{
public:
    RecordingScreen(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}

    void init() override
    {
        log.push_back(name + ".init");
        if (onInit)
            onInit();
    }

    void update(float deltaTime) override
    {
        log.push_back(name + ".update");
        deltaTimes.push_back(deltaTime);
        if (onUpdate)
            onUpdate();
    }

    void draw() override { log.push_back(name + ".draw"); }

    void exit() override { log.push_back(name + ".exit"); }

    bool isStill() const override { return still; }

    std::function<void()> onInit;
    std::function<void()> onUpdate;
    std::vector<float> deltaTimes;
    // What the screen answers when the loop asks whether it is still.
    bool still = false;

private:
    std::string name;
    std::vector<std::string>& log;
};
