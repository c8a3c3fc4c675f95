// What the program knows of the device it runs on.
#pragma once

#include <cstdint>

struct DeviceInfo {
    static constexpr int32_t Linux = 4;

    int32_t platform = 0; // platform code, Linux on this platform
};

namespace Device {

// Read once on the first call (safely under concurrent first calls); later
// calls return the same record.
const DeviceInfo& info();

} // namespace Device

// The platform's reading of the device record.
DeviceInfo readDeviceInfo();
