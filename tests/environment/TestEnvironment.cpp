// Linked straight into every test program and fuzz target (not through a library, which the
// linker could leave out), so the sanitizer settings and the headless drivers hold however the
// program is started: from CTest, by hand or under a debugger.
#include <cstdlib>

extern "C" const char* __asan_default_options() {
  return "halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1";
}

extern "C" const char* __tsan_default_options() {
  return "halt_on_error=1:second_deadlock_stack=1";
}

extern "C" const char* __ubsan_default_options() {
  return "halt_on_error=1:print_stacktrace=1";
}

namespace {

// SDL picks its drivers from the environment when it starts; a test that wants a real display
// or sound device sets its own driver before that.
const bool g_bHeadless = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

}  // namespace
