// Names from the network as every machine shows them: one line, no control characters,
// bounded and cut with an ellipsis, whatever a stranger's hello or a host's lobby held.
#include "game/online/MessageCodec.hpp"
#include "game/online/NetLimits.hpp"
#include "game/words/ShownText.hpp"

#include <gtest/gtest.h>

using namespace Birdivane;

namespace
{

// The limit counts characters and not bytes: 24 of them may take more than 24 bytes in UTF-8. The
// texts are std::string so that one can hold a NUL in its middle.
struct Case
{
    const char* what;
    std::string given;
    std::size_t maxChars;
    std::string shown;
};

} // namespace

TEST(ShownNames, TextIsOneBoundedLineWithNothingHidden)
{
    // The ellipsis counts towards the limit. With a limit of 5, "Ann Bo Cy" keeps four characters,
    // "Ann ", then loses the space at the end and becomes "Ann" and the ellipsis. The override
    // case splits its literal because the "e" of "evil" would otherwise be read as part of the hex
    // escape.
    const Case cases[] = {
        {"plain", "Ann", 24, "Ann"},
        {"line breaks and tabs become single spaces", "Ann\r\n\n\tBo", 24, "Ann Bo"},
        {"control bytes, DEL and C1 controls go", std::string("A\x01\x07\x1b[2Jn\x7fn") + "\xc2\x85" + "x", 24, "A[2Jnn x"},
        {"NUL inside goes", std::string("An\0n", 4), 24, "Ann"},
        {"direction overrides go", "Ann\xe2\x80\xae" "evil", 24, "Annevil"},
        {"spaces at the ends and runs of spaces", "  Ann    Bo \n", 24, "Ann Bo"},
        {"bytes that are no UTF-8 go", "A\xff\xc3(n\xe0\x80\x80n", 24, "A(nn"},
        {"letters of other scripts stay", "J\xc3\xbcrgen \xe5\xb1\xb1", 24, "J\xc3\xbcrgen \xe5\xb1\xb1"},
        {"exactly the most stays whole", std::string(24, 'w'), 24, std::string(24, 'w')},
        {"longer is cut with an ellipsis", std::string(64, 'w'), 24, std::string(23, 'w') + "\xe2\x80\xa6"},
        {"a cut drops the space before the ellipsis", "Ann Bo Cy", 5, "Ann\xe2\x80\xa6"},
        {"only controls leave nothing", "\n\r\t\x01", 24, ""},
    };
    for (const Case& each : cases)
        EXPECT_EQ(ShownText::oneLine(each.given, each.maxChars), each.shown) << each.what;
}

TEST(ShownNames, AHelloOfControlBytesDecodesToOneBoundedLine)
{
    // 64 bytes, the most a name may have: line breaks, an escape sequence and a bell.
    std::string name = "Eve\n\nStart\r\x1b[31m\x07";
    // The start is 17 bytes long, so 47 letters are added. Cleaning leaves 14 of the 17, "Eve
    // Start [31m", which makes 61 characters in all and forces a cut.
    name += std::string(64 - name.size(), 'x');
    NetMessage hello;
    hello.kind = NetMessage::Kind::Hello;
    hello.version = "0.9\n(evil)";
    hello.text = name;
    hello.seats[0].name = name;
    const std::vector<unsigned char> bytes = MessageCodec::encode(hello);
    NetMessage read;
    DropCounts::Reason why;
    ASSERT_TRUE(MessageCodec::decode(bytes.data(), bytes.size(), read, why));
    // The same name was sent in two fields, and each must come out cleaned by the decoding itself.
    for (const std::string& shown : {read.text, read.seats[0].name})
    {
        EXPECT_EQ(shown.find_first_of("\n\r\x1b\x07"), std::string::npos) << shown;
        EXPECT_EQ(shown.substr(0, 14), "Eve Start [31m");
        EXPECT_EQ(shown.substr(shown.size() - 3), "\xe2\x80\xa6");
        // In bytes: the kept characters are ASCII, one byte each, and the ellipsis takes one
        // character's place but three bytes.
        EXPECT_EQ(shown.size(), NetLimits::shownName - 1 + 3);
    }
    // The version is cleaned as well: its line break becomes a space, and it is short enough to
    // stay whole.
    EXPECT_EQ(read.version, "0.9 (evil)");
}
