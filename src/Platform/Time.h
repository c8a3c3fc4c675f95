// The monotonic clock. Ticks are nanoseconds counted from stm_setup().
#pragma once

#include <cstdint>

void stm_setup();
uint64_t stm_now();
uint64_t stm_diff(uint64_t new_ticks, uint64_t old_ticks);  // 0 when new < old
uint64_t stm_since(uint64_t start_ticks);
// Ticks since *last_time (0 on the first call) and stores now in *last_time.
uint64_t stm_laptime(uint64_t* last_time);
double stm_sec(uint64_t ticks);
double stm_ms(uint64_t ticks);
double stm_us(uint64_t ticks);
double stm_ns(uint64_t ticks);
