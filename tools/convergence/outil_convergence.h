// The tool resolution-convergence as a function: its command line read,
// its study written on standard output, its messages on standard error, its
// status returned. Its main calls it, and so does the page in the browser,
// which has no process to start.
#pragma once

int executerConvergence(int argc, const char* const argv[]);
