#include "bootloader/bootloader_address.h"

#include <gtest/gtest.h>

#include "tests/bootloader/bootloader_fixtures.h"

namespace {

TEST(BootloaderAddress, TcpHostAndAPortOrNothing) {
  struct Case {
    std::wstring typed;
    std::wstring host;  // empty: refused
    int port;
  };
  for (const Case& c : std::vector<Case>{
           {L"tcp:192.168.1.7", L"192.168.1.7", 5554},
           {L"tcp:192.168.1.7:5554", L"192.168.1.7", 5554},
           {L"  TCP:phone.local:40000 \r\n", L"phone.local", 40000},
           {L"Tcp:127.0.0.1:1", L"127.0.0.1", 1},
           {L"tcp:127.0.0.1:65535", L"127.0.0.1", 65535},
           {L"tcp:127.0.0.1:05554", L"127.0.0.1", 5554},
           {L"tcp:[fe80::1]:5554", L"fe80::1", 5554},
           {L"tcp:[::1]", L"::1", 5554},
           {L"tcp:手机.local", L"手机.local", 5554},
           {L"tcp:127.0.0.1:0", L"", 0},
           {L"tcp:127.0.0.1:65536", L"", 0},
           {L"tcp:127.0.0.1:555400", L"", 0},
           {L"tcp:127.0.0.1:", L"", 0},
           {L"tcp:127.0.0.1:-1", L"", 0},
           {L"tcp:127.0.0.1:5554x", L"", 0},
           {L"tcp:127.0.0.1:5554:1", L"", 0},
           {L"tcp:fe80::1", L"", 0},
           {L"tcp:[fe80::1", L"", 0},
           {L"tcp:[fe80::1]5554", L"", 0},
           {L"tcp:[localhost]", L"", 0},
           {L"tcp:[]", L"", 0},
           {L"tcp:", L"", 0},
           {L"tcp::5554", L"", 0},
           {L"tcp:phone local", L"", 0},
           {L"tcp:phone\u3000local", L"", 0},
           {L"tcp:phone\tlocal", L"", 0},
           {L"tcp:phone\x01", L"", 0},
           {L"tcp:phone\x7f", L"", 0},
           {L"tcp:phone/x", L"", 0},
           {L"tcp:" + std::wstring(254, L'a'), L"", 0},
           {L"tcp :192.168.1.7", L"", 0},
           {L"udp:192.168.1.7", L"", 0},
           {L"192.168.1.7:5554", L"", 0},
           {L"", L"", 0},
       }) {
    const std::optional<BootloaderAddress> address = BootloaderAddressFromText(c.typed);
    // every "tcp:" text is meant for a bootloader, valid or not (the dialog
    // then says that it is wrong rather than try it as a phone's address)
    const bool meant = c.typed.find(L"tcp:") != std::wstring::npos || c.typed.find(L"TCP:") != std::wstring::npos ||
                       c.typed.find(L"Tcp:") != std::wstring::npos;
    EXPECT_EQ(LooksLikeBootloaderAddress(c.typed), meant) << "[" << Utf8(c.typed) << "]";
    if (c.host.empty()) {
      EXPECT_FALSE(address) << "[" << Utf8(c.typed) << "]";
      continue;
    }
    ASSERT_TRUE(address) << "[" << Utf8(c.typed) << "]";
    EXPECT_EQ(address->host, c.host) << Utf8(c.typed);
    EXPECT_EQ(address->port, c.port) << Utf8(c.typed);
    // what is written again reads back the same
    const std::optional<BootloaderAddress> again = BootloaderAddressFromText(BootloaderAddressText(*address));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->host, address->host);
    EXPECT_EQ(again->port, address->port);
  }
  EXPECT_EQ(BootloaderAddressText({L"192.168.1.7", 5554}), L"tcp:192.168.1.7:5554");
  EXPECT_EQ(BootloaderAddressText({L"fe80::1", 6000}), L"tcp:[fe80::1]:6000");
}

}  // namespace
