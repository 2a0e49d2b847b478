/*
 * Runs NetIsPlainHostName over one table of strings: dotted names and single labels must pass,
 * while address literals, ports, paths, credentials and malformed labels must not.
 */
#include "platform/net/NetHostName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct HostCase {
  const char* name;
  // A std::string, since some rows build their host by repeating a letter.
  std::string host;
  bool plain;
};

// gtest prints a parameter through this, so a report shows the row's name instead of the bytes of
// the struct.
void PrintTo(const HostCase& c, std::ostream* os) { *os << c.name; }

class NetHostName : public testing::TestWithParam<HostCase> {};

TEST_P(NetHostName, IsPlainOrNot) {
  EXPECT_EQ(NetIsPlainHostName(GetParam().host), GetParam().plain);
}

// Near pairs pin the limits: a label of 63 letters passes and one of 64 does not; a hyphen passes
// inside a label but not at either end.
INSTANTIATE_TEST_SUITE_P(
    Table, NetHostName,
    testing::Values(HostCase{"Dotted", "try1.srv12.mail.example.test", true},
                    HostCase{"SingleLabel", "localhost", true},
                    HostCase{"InnerHyphen", "a-b.example.test", true},
                    HostCase{"LongestLabel", std::string(63, 'a') + ".test", true},
                    HostCase{"Empty", "", false},
                    HostCase{"LabelTooLong", std::string(64, 'a') + ".test", false},
                    HostCase{"NameTooLong", std::string(250, 'a') + ".test", false},
                    HostCase{"TrailingDot", "example.test.", false},
                    HostCase{"EmptyLabel", "a..test", false},
                    HostCase{"LeadingHyphen", "-a.test", false},
                    HostCase{"TrailingHyphen", "a-.test", false},
                    HostCase{"Ipv4Literal", "127.0.0.1", false},
                    HostCase{"Ipv6Literal", "[::1]", false},
                    HostCase{"Port", "a.test:443", false},
                    HostCase{"Path", "a.test/x", false},
                    HostCase{"Credentials", "u:p@a.test", false},
                    HostCase{"Space", "a b.test", false},
                    HostCase{"Underscore", "a_b.test", false},
                    HostCase{"Newline", "a.test\n", false}),
    [](const testing::TestParamInfo<HostCase>& info) { return std::string(info.param.name); });

}  // namespace
