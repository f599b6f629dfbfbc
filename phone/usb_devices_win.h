// The USB devices that Windows has present, for judging why the bridge lists
// no phone (phone/usb_diagnosis.h).
#pragma once

#include <optional>
#include <vector>

#include "phone/usb_diagnosis.h"

// Every present device that USB enumerated (devices and their interfaces);
// nothing when Windows could not list them.
std::optional<std::vector<UsbDevice>> PresentUsbDevices();
