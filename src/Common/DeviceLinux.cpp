/*
 * Fills the device record with the Linux platform code alone.
 */
#include "Common/Device.h"

DeviceInfo readDeviceInfo()
{
    return {DeviceInfo::Linux};
}
