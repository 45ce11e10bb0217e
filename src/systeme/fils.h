// Threads that take no asynchronous signal. One implementation a platform:
// fils_posix.cpp, fils_windows.cpp.
#pragma once

#include <functional>
#include <thread>

// Starts fonction on a new thread that takes none of the process's
// asynchronous signals (SIGINT, SIGTERM, ...): they go to the other threads,
// the caller's among them, and never break a system call of fonction. The
// synchronous ones (SIGSEGV, SIGFPE, SIGABRT, ...) still reach the thread
// that raised them. The caller's own mask is left as it was. On Windows,
// whose console events run a handler on a thread of their own, a plain
// thread.
std::thread filSansSignaux(std::function<void()> fonction);
