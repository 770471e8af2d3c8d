// Where a host is found, as typed and kept: "host:port" and "[IPv6]:port" read or
// refused, and the hosts joined last kept most recent first, each once, five at most.

#include "game/online/HostAddress.hpp"
#include "game/online/RecentHosts.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Birdivane::HostAddress;
using Birdivane::RecentHosts;

struct AddressCase
{
    const char* text;
    bool read;
    const char* host;
    unsigned port;
};

void PrintTo(const AddressCase& c, std::ostream* out)
{
    *out << '"' << c.text << '"';
}

const AddressCase addressCases[] = {
    {"127.0.0.1:47113", true, "127.0.0.1", 47113},
    {"lan-box.home:1", true, "lan-box.home", 1},
    {"h:65535", true, "h", 65535},
    {"h:65536", false, "", 0},
    {"h:0", false, "", 0},
    {"h:", false, "", 0},
    {":47113", false, "", 0},
    {"127.0.0.1", false, "", 0},
    {"h:+80", false, "", 0},
    {"h:80 ", false, "", 0},
    {"h:0000080", false, "", 0}, // more digits than any port has
    {"two words:80", false, "", 0},
    {"::1:80", false, "", 0}, // a bare IPv6 address: its last group could be the port
    {"[::1]:47113", true, "::1", 47113},
    {"[0:0:0:0:0:0:0:1]:80", true, "0:0:0:0:0:0:0:1", 80},
    {"[::ffff:127.0.0.1]:80", true, "::ffff:127.0.0.1", 80},
    {"[]:80", false, "", 0},
    {"[::1:80", false, "", 0},
    {"[lan-box]:80", false, "", 0},
    {"[fe80::1%eth0]:80", false, "", 0}, // a zone names no machine a friend reaches
    {"[::1]80", false, "", 0},
    {"-h:80", false, "", 0},
    {".h:80", false, "", 0},
    {"h/../x:80", false, "", 0},
};

class HostAddresses : public ::testing::TestWithParam<AddressCase>
{
};

TEST_P(HostAddresses, AreReadOnlyAsHostColonPort)
{
    HostAddress address{"untouched", 7};
    EXPECT_EQ(HostAddress::read(GetParam().text, address), GetParam().read);
    if (GetParam().read)
    {
        EXPECT_EQ(address.host, GetParam().host);
        EXPECT_EQ(address.port, GetParam().port);
        EXPECT_EQ(address.written(), GetParam().text);
    }
    else
    {
        EXPECT_EQ(address.host, "untouched");
        EXPECT_EQ(address.port, 7);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, HostAddresses, ::testing::ValuesIn(addressCases));

TEST(RecentHosts, TheLatestComesFirstEachOnceAndTheOldestFallsOff)
{
    RecentHosts hosts;
    for (const char* joined : {"a:1", "b:2", "a:1", "not an address", "c:3", "d:4", "e:5", "f:6"})
        hosts.remember(joined);
    EXPECT_EQ(hosts.getHosts(), (std::vector<std::string>{"f:6", "e:5", "d:4", "c:3", "a:1"}));
}

TEST(RecentHosts, PlacesFromTheFileAreCheckedAndShownWithoutGapsOrTwins)
{
    RecentHosts hosts;
    EXPECT_TRUE(hosts.setPlace(1, "b:2"));
    EXPECT_TRUE(hosts.setPlace(3, "b:2"));
    EXPECT_TRUE(hosts.setPlace(4, "e:5"));
    EXPECT_FALSE(hosts.setPlace(4, "e"));
    EXPECT_FALSE(hosts.setPlace(RecentHosts::kept, "x:1"));
    EXPECT_EQ(hosts.getHosts(), (std::vector<std::string>{"b:2", "e:5"}));
    EXPECT_TRUE(hosts.setPlace(1, ""));
    EXPECT_EQ(hosts.getHosts(), (std::vector<std::string>{"b:2", "e:5"}));
}

} // namespace
