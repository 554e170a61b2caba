// The rendering libraries are built without frame pointers, so the sanitizer's fast unwinder
// loses the stacks of their allocations and the suppressions for the font and PDF caches that
// they keep for the life of the process (tests/lsan.supp) cannot match them. Full unwinding on
// allocation lets them match; the environment's options still come on top of these.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0";
}
