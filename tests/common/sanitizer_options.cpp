// The sanitizers' settings for the sanitized tree's tests: a request for more
// memory than there is gives null (the program's own answer to it is what the
// tests check), and an undefined behaviour shows where it happened.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }
