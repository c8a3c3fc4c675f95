// A library with a thread-local block, loaded at run time by the leak-check
// test as the GL driver is by the window tests: its block is allocated on
// the heap the first time a thread reaches it.
thread_local char probeBlock[24];

extern "C" char* ThreadLocalProbeBlock() { return probeBlock; }
