// A preloaded shim for bench/frame-cost.sh: counts the frames a program
// presents by wrapping the SDL call that swaps an OpenGL window's buffers
// (SDL 2 or 1.2) and keeps the count in the 8-byte file named by SWAPCOUNT_FILE,
// which the script reads from outside while the program runs.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace {

std::atomic<uint64_t>* OpenCounter()
{
    const char* path = std::getenv("SWAPCOUNT_FILE");
    if (path == nullptr) return nullptr;
    const int fd = open(path, O_RDWR);
    if (fd < 0) return nullptr;
    void* p = mmap(nullptr, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    return p == MAP_FAILED ? nullptr : static_cast<std::atomic<uint64_t>*>(p);
}

void Count()
{
    static std::atomic<uint64_t>* const counter = OpenCounter();
    if (counter != nullptr) counter->fetch_add(1, std::memory_order_relaxed);
}

// Swaps in progress on this thread: a wrapped call that reaches another
// one is one frame, not two.
thread_local int depth = 0;

// The next definition of `name` after this shim, as a function of type F.
template <typename F>
F Next(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// One swap function wrapped: count, then call the real one.
template <typename F, typename... Args>
auto Forward(const char* name, Args... args)
{
    static const F real = Next<F>(name);
    if (depth++ == 0) Count();
    struct Leave {
        ~Leave() { --depth; }
    } leave;
    return real(args...);
}

} // namespace

extern "C" {

void SDL_GL_SwapWindow(void* window)
{
    Forward<void (*)(void*)>("SDL_GL_SwapWindow", window);
}

void SDL_GL_SwapBuffers()
{
    Forward<void (*)()>("SDL_GL_SwapBuffers");
}

} // extern "C"
