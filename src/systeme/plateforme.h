// What each platform guard of the program means, said once. Only the
// platform's own files (systeme/*_posix.cpp, systeme/*_windows.cpp) and the
// tests that need one platform test these; the rest of the program reaches
// the platform through the interfaces of systeme/.
//
//   RESOLUTION_WINDOWS  Windows (MinGW-w64): the Win32 API and the C run-time
//   RESOLUTION_POSIX    a POSIX system: Linux, macOS, the BSDs, ...
//   RESOLUTION_LINUX    Linux (a POSIX system): /proc, prctl, sched_getaffinity,
//                       unshare, prlimit, /dev/full
//   RESOLUTION_MACOS    macOS (a POSIX system): sysctl for the machine's memory
//   RESOLUTION_WEB      WebAssembly in a browser (emscripten, a POSIX system
//                       in memory): no threads, the memory the module may grow to
//
// Each is defined to 1 or 0, so that a test reads #if RESOLUTION_LINUX.
#pragma once

#if defined(_WIN32)
#define RESOLUTION_WINDOWS 1
#define RESOLUTION_POSIX 0
#else
#define RESOLUTION_WINDOWS 0
#define RESOLUTION_POSIX 1
#endif

#if defined(__linux__)
#define RESOLUTION_LINUX 1
#else
#define RESOLUTION_LINUX 0
#endif

#if defined(__APPLE__) && defined(__MACH__)
#define RESOLUTION_MACOS 1
#else
#define RESOLUTION_MACOS 0
#endif

#if defined(__EMSCRIPTEN__)
#define RESOLUTION_WEB 1
#else
#define RESOLUTION_WEB 0
#endif
