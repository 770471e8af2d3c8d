/*
 * One shared object describes the coming match, and its course file and folder are what tours and
 * quick plays write to. A tour changes only the file, while a quick play changes both and puts
 * both back when it ends.
 */
#include "game/setup/NextMatch.hpp"

#include "game/courses/CourseNames.hpp"

namespace Birdivane
{

NextMatch& NextMatch::getInstance()
{
    static NextMatch instance;
    return instance;
}

void NextMatch::setPlayerCount(int count)
{
    seats = peopleSeats(count < 0 || count > maxPlayers ? maxPlayers : count);
}

void NextMatch::replayTour()
{
    if (!tour.isOn())
        return;
    tour.restart();
    courseFile = tour.currentFile();
}

bool NextMatch::nextTourCourse()
{
    if (!tour.advance())
        return false;
    courseFile = tour.currentFile();
    return true;
}

void NextMatch::setQuickPlay(const std::string& folder, const std::string& file)
{
    // Saved only when no quick play is on: a second map set on top of the first would otherwise
    // replace the menu's course with the first map's file.
    if (!isQuickPlay())
        fileBeforeQuickPlay = courseFile;
    quickPlayFolder = folder;
    quickPlayFile = file;
    playQuickPlay();
}

void NextMatch::endQuickPlay()
{
    if (!isQuickPlay())
        return;
    quickPlayFolder.clear();
    quickPlayFile.clear();
    courseFolder = assetFolder;
    courseFile = fileBeforeQuickPlay;
}

bool NextMatch::playQuickPlay()
{
    if (!isQuickPlay())
        return false;
    courseFolder = quickPlayFolder;
    courseFile = quickPlayFile;
    return true;
}

} // namespace Birdivane
