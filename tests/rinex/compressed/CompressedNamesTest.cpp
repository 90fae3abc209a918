// Compressed observation files told by their names, and the decompressed names that
// the outputs take.

#include "rinex/compressed/CompressedNames.h"

#include "core/platform/TextCodec.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

struct NameCase {
  std::wstring name;
  bool compressed;
  std::wstring description;
  std::wstring plainName;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << platform::EncodeText(c.name); }

class CompressedNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(CompressedNameTest, SaysWhatItIsAndItsPlainName) {
  const NameCase& c = GetParam();
  const CompressedObsName described = DescribeCompressedObsName(c.name);
  EXPECT_EQ(described.compressed, c.compressed);
  EXPECT_EQ(described.description, c.description);
  EXPECT_EQ(described.plainName, c.plainName);
}

INSTANTIATE_TEST_SUITE_P(
    Names, CompressedNameTest,
    ::testing::Values(
        NameCase{L"site0010.21d.gz", true, L"Compact RINEX inside gzip", L"site0010.21o"},
        NameCase{L"SITE0010.21D.Z", true, L"Compact RINEX inside Unix compress (.Z)", L"SITE0010.21O"},
        NameCase{L"site0010.21d", true, L"Compact RINEX", L"site0010.21o"},
        NameCase{L"ACOR00ESP_R_20213550000_01D_30S_MO.crx.gz", true, L"Compact RINEX inside gzip", L"ACOR00ESP_R_20213550000_01D_30S_MO.rnx"},
        NameCase{L"ACOR00ESP_R_20213550000_01D_30S_MO.CRX", true, L"Compact RINEX", L"ACOR00ESP_R_20213550000_01D_30S_MO.RNX"},
        NameCase{L"site0010.21o.gz", true, L"RINEX inside gzip", L"site0010.21o"},
        NameCase{L"ACOR00ESP_R_20213550000_01D_30S_MO.rnx.GZ", true, L"RINEX inside gzip", L"ACOR00ESP_R_20213550000_01D_30S_MO.rnx"},
        NameCase{L"site0010.21o.Z", true, L"RINEX inside Unix compress (.Z)", L"site0010.21o"},
        NameCase{L"site0010.21o", false, L"", L"site0010.21o"},
        NameCase{L"site0010.21n.gz", false, L"", L"site0010.21n.gz"},
        NameCase{L"AMEL00NLD_R_20210010000_01D_MN.rnx.gz", false, L"", L"AMEL00NLD_R_20210010000_01D_MN.rnx.gz"},
        NameCase{L"notes.gz", false, L"", L"notes.gz"},
        NameCase{L"site.2xd", false, L"", L"site.2xd"},
        NameCase{L"d", false, L"", L"d"}));

// The name of what was read, from the layers its bytes showed: a name that says nothing
// of them stays as it is.
TEST(PlainObservationName, FollowsTheLayersFound) {
  const ObservationLayers gzip{true, false, false};
  const ObservationLayers compactInGzip{true, false, true};
  const ObservationLayers compact{false, false, true};
  const ObservationLayers unixCompress{false, true, false};
  EXPECT_EQ(PlainObservationName(L"site0010.21d.gz", compactInGzip), L"site0010.21o");
  EXPECT_EQ(PlainObservationName(L"x_MO.crx.gz", compactInGzip), L"x_MO.rnx");
  EXPECT_EQ(PlainObservationName(L"site0010.21O.gz", gzip), L"site0010.21O");
  EXPECT_EQ(PlainObservationName(L"site0010.21o.Z", unixCompress), L"site0010.21o");
  EXPECT_EQ(PlainObservationName(L"site0010.21D", compact), L"site0010.21O");
  EXPECT_EQ(PlainObservationName(L"survey.obs", compactInGzip), L"survey.obs");
  EXPECT_EQ(PlainObservationName(L"site0010.21d.gz", ObservationLayers{}), L"site0010.21d.gz");
  EXPECT_EQ(PlainObservationName(L"site0010.21o", ObservationLayers{}), L"site0010.21o");
}

}  // namespace
}  // namespace orvane
