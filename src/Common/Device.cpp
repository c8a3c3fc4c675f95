/*
 * Returns the one device record, read by readDeviceInfo on the first call.
 */
#include "Common/Device.h"

namespace Device {

const DeviceInfo& info()
{
    static const DeviceInfo record = readDeviceInfo();
    return record;
}

} // namespace Device
