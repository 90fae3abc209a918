// The AddressSanitizer settings of every fuzz target, chosen for executions per second;
// ASAN_OPTIONS in the environment still overrides them.
//   quarantine_size_mb=16: freed memory is held back for 16 MiB of later frees (thousands
//     of runs of these targets) instead of 256 MiB, so memory is reused while still in
//     the cache; a use after free inside a run is caught all the same.
//   malloc_context_size=0: no stack trace is recorded at every allocation and free, which
//     cost more than the code under test. A report then lacks the "allocated by" and
//     "freed by" stacks: scripts/fuzz.sh runs a crash input once more with them.

extern "C" const char* __asan_default_options();

extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=16:malloc_context_size=0";
}
