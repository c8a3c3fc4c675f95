// The process entry: the game describes itself in sokol_main, then we run it.
#include "Platform/App.h"
#include "Platform/Internal.h"

int main(int argc, char* argv[])
{
    const sapp_desc desc = sokol_main(argc, argv);
    return Platform_RunApp(desc);
}
