#pragma once

namespace Birdivane
{

// Whether this machine, joining, takes a course it lacks from the host. On unless the
// player turned it off in Options (kept in the settings), for a machine that should never
// write what a stranger sends.
class CourseDownloads
{
public:
    static CourseDownloads& getInstance()
    {
        static CourseDownloads instance;
        return instance;
    }

    // Whether courses are taken.
    bool taken() const { return takes; }

    // Turns taking courses on or off.
    void setTaken(bool on) { takes = on; }

private:
    bool takes = true;
};

} // namespace Birdivane
