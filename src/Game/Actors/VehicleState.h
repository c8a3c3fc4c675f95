// What a vehicle is doing; enemies target it from Driving on.
#pragma once

#include <cstdint>

enum class VehicleState : int32_t {
    Empty = 0,
    Waiting = 1,    // passengers aboard, squad members still outside
    Driving = 2,
    Unloading = 3,  // passengers leaving one by one
    LowBattery = 5, // waiting for the low-battery sound to end
};
