// Linked into every executable of the sanitizer build: the runtime asks the executable alone for
// its defaults, and ASAN_OPTIONS from the environment adds to them or overrides them.
//
// intercept_tls_get_addr=0: the runtime of GCC 12 records each thread's block of a module's
// thread-locals that glibc makes on first use (of a module loaded at run time, such as libjpeg,
// which Qt's image plugin brings), for the leak checker to scan. Where a block starts 16
// bytes past a page boundary, it takes the two words before it for a header that glibc has not
// written since 2.25 and reads the block's place and size from them. A small block lands there
// by chance, by what the process allocated before (so in some subsets and orders of the tests
// and not in others), and at the leak check the tracer reads the made-up range and dies ("Tracer
// caught signal 11"). Unrecorded, the blocks are still found as the heap memory they are, which
// the thread's table of them points to: what they hold is no leak, and a real leak is still
// reported (common/testsupport/tests/LeakCheckTest.cpp).
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
