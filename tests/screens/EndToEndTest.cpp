// The real game binary on the test display, played with the mouse and keyboard of
// xdotool: through the menu to a two-player match, a shot, Escape, and the exit button.
#include "gui/Gui.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace
{

// Where a widget of a menu file sits on a 1920x1080 screen.
sf::Vector2i centreOf(const std::string& file, const std::string& name)
{
    static sf::RenderTexture canvas;
    if (canvas.getSize().x == 0)
        canvas.create(1920, 1080);
    bgui::Gui gui(canvas);
    auto group = bgui::Group::create({"100%", "100%"});
    group->loadWidgetsFromFile("../assets/GUIs/" + file, true);
    gui.add(group);
    auto widget = gui.get(name);
    EXPECT_TRUE(widget) << name;
    const sf::Vector2f centre = widget->getAbsolutePosition() + widget->getSize() / 2.f;
    return sf::Vector2i(static_cast<int>(centre.x), static_cast<int>(centre.y));
}

void run(const std::string& command)
{
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

void clickAt(sf::Vector2i point)
{
    run("xdotool mousemove " + std::to_string(point.x) + " " + std::to_string(point.y) +
        " sleep 0.4 mousedown 1 sleep 0.4 mouseup 1 sleep 1.5");
}

bool windowIsUp()
{
    return std::system("xdotool search --name '^Birdivane$' > /dev/null 2>&1") == 0;
}

} // namespace

TEST(EndToEnd, PlayTheRealBinaryFromTheMenuToAShotAndOut)
{
    if (std::system("command -v xdotool > /dev/null") != 0)
        GTEST_SKIP() << "xdotool is not installed";
    const sf::Vector2i start = centreOf("MainMenu.txt", "startButton");
    const sf::Vector2i twoPlayers = centreOf("PlayerSelect.txt", "button2");
    const sf::Vector2i exitButton = centreOf("MainMenu.txt", "exitButton");

    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0)
    {
        if (chdir(BIRDIVANE_BUILD_DIR) != 0)
            _exit(126);
        execl("./birdivane", "birdivane", static_cast<char*>(nullptr));
        _exit(127);
    }

    for (int i = 0; i < 100 && !windowIsUp(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(windowIsUp());
    std::this_thread::sleep_for(std::chrono::seconds(3));

    clickAt(start);
    clickAt(twoPlayers);
    // The match opens with the start card and the countdown before anyone can shoot.
    std::this_thread::sleep_for(std::chrono::seconds(7));
    run("xdotool keydown w sleep 1.0 keyup w sleep 1.5");
    // Keys are held for a while: a press and let-go between two frames is never seen.
    run("xdotool keydown Escape sleep 0.6 keyup Escape sleep 2");
    clickAt(exitButton);

    int status = -1;
    pid_t finished = 0;
    for (int i = 0; i < 150 && finished == 0; ++i)
    {
        finished = waitpid(game, &status, WNOHANG);
        if (finished == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    if (finished == 0)
    {
        kill(game, SIGKILL);
        waitpid(game, &status, 0);
        FAIL() << "the game did not close after the exit button";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
