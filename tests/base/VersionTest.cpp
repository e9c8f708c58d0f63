/*
 * Checks how a version packs into one integer and how incomplete or odd text is read.
 */
#include <gtest/gtest.h>

#include "base/FVersion.h"

namespace Quarn {
namespace {

TEST(Version, PacksThreeNumbersFromLenientText) {
    FVersion version("1.2.3");
    // The major number takes the top 8 bits, the others 12 bits each.
    EXPECT_EQ(static_cast<int32_t>(version), 0x01002003);
    version.SetMinor(5);
    EXPECT_EQ(version.ToString(), "1.5.3");
    EXPECT_EQ(FVersion("2"), FVersion(2, 0, 0));
    EXPECT_EQ(FVersion(""), FVersion());
    // A part that is no number counts as 0, and a fourth is ignored.
    EXPECT_EQ(FVersion("255.x.4095.7").ToString(), "255.0.4095");
    EXPECT_LT(version.ConvertSystemVersion(), FVersion(200, 0, 0).ConvertSystemVersion());
}

} // namespace
} // namespace Quarn
