// The USB vendor IDs of the makers of Android phones: the vendor table of
// Android's documentation for installing OEM USB drivers ("USB vendor IDs"),
// leaving out the makers whose IDs are as often on keyboards, hubs, cameras
// and computers (Acer, ASUS, Dell, Foxconn, Fujitsu, Garmin-Asus, HP, Intel,
// Lenovo, NEC, Nook, Nvidia, OTGV, Pegatron, Philips, PMC-Sierra, Sony,
// Toshiba); and the IDs that phones of the large makers the table lacks report
// (Xiaomi, OPPO, vivo, OnePlus, Meizu).
#include <algorithm>
#include <iterator>

#include "phone/usb_diagnosis.h"

namespace {

const long kPhoneMakerVendors[] = {
    0x18D1,  // Google
    0x0BB4,  // HTC
    0x12D1,  // Huawei
    0x24E3,  // K-Touch
    0x2116,  // KT Tech
    0x0482,  // Kyocera
    0x1004,  // LG
    0x22B8,  // Motorola
    0x0E8D,  // MTK
    0x10A9,  // Pantech
    0x05C6,  // Qualcomm
    0x1F53,  // SK Telesys
    0x04E8,  // Samsung
    0x04DD,  // Sharp
    0x0FCE,  // Sony Ericsson (Sony's phones)
    0x2340,  // Teleepoch
    0x19D2,  // ZTE
    0x201E,  // Haier
    0x109B,  // Hisense
    0x2717,  // Xiaomi
    0x22D9,  // OPPO
    0x2D95,  // vivo
    0x2A70,  // OnePlus
    0x2A45,  // Meizu
};

}  // namespace

bool IsPhoneMakerVendor(long vendorId) {
  return std::find(std::begin(kPhoneMakerVendors), std::end(kPhoneMakerVendors), vendorId) !=
         std::end(kPhoneMakerVendors);
}
