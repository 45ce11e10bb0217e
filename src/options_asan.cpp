// Defaults of the memory and undefined-behaviour checkers, linked only into
// checked builds. Any report aborts the process, so that no run can pass
// with a report on its standard error; an allocation too large returns
// nothing instead of aborting, so that the table's own check reports it.

extern "C" const char* __asan_default_options()
{
    return "abort_on_error=1:halt_on_error=1:detect_leaks=1:allocator_may_return_null=1";
}

extern "C" const char* __ubsan_default_options()
{
    return "abort_on_error=1:halt_on_error=1:print_stacktrace=1";
}
