// The one way outside files are opened: regular files only, judged on the opened file and
// never waited on, each kind within its bound, and a refusal naming the file and the rule.
#include "gui/OutsideFile.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using bgui::OutsideFile;

namespace
{

// Each test gets an empty folder in the system's temporary directory. The process id in its name
// keeps test programs running side by side apart, and the folder is removed after each test as
// well as before it.
class OutsideFileOnDisk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("birdivane-outside-" + std::to_string(::getpid()));
        // A run that was cut short may have left a folder behind under a process id now used
        // again, and mkfifo and bind both fail on a name that exists.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string write(const std::string& name, const std::string& bytes) const
    {
        const std::filesystem::path path = folder / name;
        // The unnamed stream is closed at the end of this statement, so the bytes are in the file
        // before its path is handed back.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    std::filesystem::path folder;
};

} // namespace

TEST_F(OutsideFileOnDisk, SpecialFilesAreRefusedAtOnceByName)
{
    const std::string pipe = (folder / "pipe.tmx").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A pipe with a writer waiting would be read from without the rule; one with none
    // would hang a blocking open. Neither is opened for reading past its kind.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // This path leads to the read end of the open pipe. The write end stays open and nothing is
    // written, so a plain read would wait without end.
    const std::string procPipe = "/proc/self/fd/" + std::to_string(ends[0]);
    const std::string socketPath = (folder / "socket.tmx").string();
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // std::string::copy adds no terminator. The address starts zeroed and one byte is held back,
    // so the path still ends in a NUL.
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    // Binding is what creates the socket file. The system refuses to open such a file, so its case
    // expects the rule about opening, not the one about its kind.
    ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    const struct
    {
        std::string path;
        const char* rule;
    } cases[] = {{pipe, "is not a regular file"},
                 {procPipe, "is not a regular file"},
                 {folder.string(), "is not a regular file"},
                 {"/dev/zero", "is not a regular file"},
                 {"/dev/null", "is not a regular file"},
                 {socketPath, "cannot be opened"},
                 {(folder / "missing.tmx").string(), "cannot be opened (No such file or directory)"},
                 {std::string("a\0b", 3), "is not a file name"},
                 {"", "is not a file name"}};
    for (const auto& c : cases)
    {
        std::string bytes = "untouched";
        std::string fault;
        EXPECT_FALSE(OutsideFile::read(c.path, OutsideFile::Bounds::map, bytes, fault)) << c.path;
        EXPECT_NE(fault.find(c.rule), std::string::npos) << fault;
        if (!c.path.empty() && c.path.find('\0') == std::string::npos)
        {
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a test for a prefix.
            EXPECT_EQ(fault.rfind(c.path + ": ", 0), 0u) << "the refusal names the file first: " << fault;
        }
        EXPECT_FALSE(OutsideFile::readStart(c.path, OutsideFile::Bounds::map, 8, bytes, fault)) << c.path;
        EXPECT_FALSE(OutsideFile::isReadable(c.path, OutsideFile::Bounds::map, fault)) << c.path;
    }
    ::close(ends[0]);
    ::close(ends[1]);
    ::close(socketFd);
}

TEST_F(OutsideFileOnDisk, AFileIsReadWholeWithinItsBoundAndRefusedPastIt)
{
    const std::string path = write("course.tmx", "0123456789");
    std::string bytes;
    std::string fault;
    // The bound is inclusive: 10 bytes pass a bound of 10, and the same file is refused below with
    // a bound of 9.
    ASSERT_TRUE(OutsideFile::read(path, 10, bytes, fault)) << fault;
    EXPECT_EQ(bytes, "0123456789");
    ASSERT_TRUE(OutsideFile::readStart(path, 10, 4, bytes, fault)) << fault;
    EXPECT_EQ(bytes, "0123");
    EXPECT_FALSE(OutsideFile::read(path, 9, bytes, fault));
    EXPECT_EQ(fault, path + ": is 10 bytes, more than the 9 bytes such a file may be");
    EXPECT_FALSE(OutsideFile::readStart(path, 9, 4, bytes, fault)) << "the bound holds for a header too";
    const std::string empty = write("empty.tmx", "");
    // An empty file is a success, not a fault, and the result has to be empty whatever the earlier
    // reads put into the string.
    ASSERT_TRUE(OutsideFile::read(empty, 10, bytes, fault)) << fault;
    EXPECT_TRUE(bytes.empty());
}
