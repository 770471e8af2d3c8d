#include "gui/OutsideFile.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bgui
{

namespace
{

// A descriptor closed on every way out.
class Descriptor
{
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd; }

private:
    int fd;
};

std::string sizeWords(std::uint64_t bytes)
{
    constexpr std::uint64_t mebibyte = OutsideFile::Bounds::mebibyte;
    if (bytes >= mebibyte && bytes % mebibyte == 0)
        return std::to_string(bytes / mebibyte) + " MiB";
    return std::to_string(bytes) + " bytes";
}

// Opens `path` for reading when it is a regular file within the bound; -1 with the fault
// otherwise, and the file's size in `size`.
int openChecked(const std::string& path, std::uint64_t bound, std::uint64_t& size, std::string& fault)
{
    if (path.empty() || path.find('\0') != std::string::npos)
    {
        fault = "'" + path + "': is not a file name";
        return -1;
    }
    // Without O_NONBLOCK, opening a pipe waits until someone writes to it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
    {
        fault = path + ": cannot be opened (" + std::strerror(errno) + ")";
        return -1;
    }
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
    {
        ::close(fd);
        fault = path + ": is not a regular file (a folder, device, pipe or socket is never read)";
        return -1;
    }
    size = static_cast<std::uint64_t>(status.st_size);
    if (size > bound)
    {
        ::close(fd);
        fault = path + ": is " + sizeWords(size) + ", more than the " + sizeWords(bound) + " such a file may be";
        return -1;
    }
    // A regular file never blocks; reads wait for the disk as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Reads up to `count` bytes, room made for `expected` of them first: a file that grows
// while read is followed only as far as `count`.
bool readUpTo(int fd, std::size_t count, std::size_t expected, std::string& bytes)
{
    bytes.clear();
    bytes.reserve(expected < count ? expected : count);
    char buffer[65536];
    while (bytes.size() < count)
    {
        const std::size_t want = count - bytes.size() < sizeof buffer ? count - bytes.size() : sizeof buffer;
        const ssize_t step = ::read(fd, buffer, want);
        if (step < 0 && errno == EINTR)
            continue;
        if (step < 0)
            return false;
        if (step == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(step));
    }
    return true;
}

} // namespace

bool OutsideFile::read(const std::string& path, std::uint64_t bound, std::string& bytes, std::string& fault)
{
    std::uint64_t size = 0;
    const Descriptor fd(openChecked(path, bound, size, fault));
    if (fd.get() < 0)
        return false;
    // One byte past the bound shows a file that grew past it since it was measured.
    if (!readUpTo(fd.get(), static_cast<std::size_t>(bound) + 1, static_cast<std::size_t>(size), bytes))
    {
        fault = path + ": cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    if (bytes.size() > bound)
    {
        bytes.clear();
        fault = path + ": grew past the " + sizeWords(bound) + " such a file may be while it was read";
        return false;
    }
    return true;
}

bool OutsideFile::readStart(const std::string& path, std::uint64_t bound, std::size_t count, std::string& bytes,
                            std::string& fault)
{
    std::uint64_t size = 0;
    const Descriptor fd(openChecked(path, bound, size, fault));
    if (fd.get() < 0)
        return false;
    if (!readUpTo(fd.get(), count, count, bytes))
    {
        fault = path + ": cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

bool OutsideFile::isReadable(const std::string& path, std::uint64_t bound, std::string& fault)
{
    std::uint64_t size = 0;
    const Descriptor fd(openChecked(path, bound, size, fault));
    return fd.get() >= 0;
}

} // namespace bgui
