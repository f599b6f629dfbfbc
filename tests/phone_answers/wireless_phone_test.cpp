/*
 * Table-driven checks of the text steps behind a wireless adb connection, run on plain strings
 * with no device involved. Typed text becomes a strict address with a port, and such an address
 * becomes the connect command. Separately, the output of a phone's network tool yields its Wi-Fi
 * address without a port. Both parsers report refusal as an empty string.
 */
#include "phone/wireless_phone.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PhoneAddressFromText, FourNumbersAndAPortOrNothing) {
  struct Case {
    std::wstring typed, address;
  };
  for (const Case& c : std::vector<Case>{
           {L"192.168.1.7", L"192.168.1.7:5555"},
           {L"192.168.1.7:5555", L"192.168.1.7:5555"},
           {L"  10.0.0.2:40123 \r\n", L"10.0.0.2:40123"},
           {L"127.0.0.1:1", L"127.0.0.1:1"},
           {L"127.0.0.1:65535", L"127.0.0.1:65535"},
           {L"192.168.001.007", L"192.168.1.7:5555"},
           {L"192.168.1.7:0", L""},
           {L"192.168.1.7:65536", L""},
           {L"192.168.1.7:99999999999", L""},
           {L"192.168.1.7:", L""},
           {L"192.168.1.256", L""},
           {L"192.168.1", L""},
           {L"192.168.1.7.8", L""},
           {L"1921.168.1.7", L""},
           {L"phone.local:5555", L""},
           {L"localhost", L""},
           {L"192.168. 1.7", L""},
           {L"192.168.1.7 :5555", L""},
           {L"192.168.1.7&calc", L""},
           {L"192.168.1.7:5555&&del x", L""},
           {L"-1.2.3.4", L""},
           {L"", L""},
           {L"   ", L""},
       })
    EXPECT_EQ(PhoneAddressFromText(c.typed), c.address) << "[" << std::string(c.typed.begin(), c.typed.end()) << "]";
  EXPECT_EQ(ConnectCommand(L"192.168.1.7:5555"), L"adb connect 192.168.1.7:5555");
}

TEST(WifiAddressFromOutput, TheInetLineOfIpOrIfconfig) {
  EXPECT_EQ(WifiAddressFromOutput(L"34: wlan0: <BROADCAST,MULTICAST,UP,LOWER_UP> mtu 1500 qdisc mq state UP group "
                                  L"default qlen 3000\r\n    inet 192.168.31.87/24 brd 192.168.31.255 scope global "
                                  L"wlan0\r\n       valid_lft forever preferred_lft forever\r\n"),
            L"192.168.31.87");
  EXPECT_EQ(WifiAddressFromOutput(L"wlan0     Link encap:Ethernet  HWaddr 02:00:00:00:00:00\r\n"
                                  L"          inet addr:10.1.2.3  Bcast:10.1.2.255  Mask:255.255.255.0\r\n"),
            L"10.1.2.3");
  EXPECT_EQ(WifiAddressFromOutput(L"wlan0: ip 192.168.0.12 mask 255.255.255.0 flags [up broadcast running multicast]\r\n"),
            L"192.168.0.12");
  EXPECT_EQ(WifiAddressFromOutput(L"wlan0: ip 0.0.0.0 mask 0.0.0.0 flags [up broadcast multicast]\r\n"), L"");
  EXPECT_EQ(WifiAddressFromOutput(L"Device \"wlan0\" does not exist.\r\n"), L"");
  EXPECT_EQ(WifiAddressFromOutput(L"error: no devices/emulators found\r\n"), L"");
  EXPECT_EQ(WifiAddressFromOutput(L""), L"");
}

}  // namespace
