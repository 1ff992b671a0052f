// The fuzz targets' helpers, and the quit they hand to the toolkit.
#include "fuzz_support.h"

#include "toolkit/host.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <unistd.h>

// The loaders' fopen and fclose are linked through these (-Wl,--wrap), so
// the streams they leave open can be closed after they asked to quit.
extern "C" FILE* __real_fopen(const char* path, const char* mode);
extern "C" int __real_fclose(FILE* f);

static bool tracking = false;

static std::set<FILE*>& open_streams() {
  static std::set<FILE*> streams;
  return streams;
}

extern "C" FILE* __wrap_fopen(const char* path, const char* mode) {
  FILE* f = __real_fopen(path, mode);
  if (f && tracking) open_streams().insert(f);
  return f;
}

extern "C" int __wrap_fclose(FILE* f) {
  open_streams().erase(f);
  return __real_fclose(f);
}

// The program ends here; a target catches this and checks why it was asked.
static void quit_now() { throw fuzz::quit_s{}; }
[[maybe_unused]] static const bool quit_handed_over =
    (set_host_calls({nullptr, nullptr, quit_now}), true);

namespace fuzz {

static std::string scratch;

static void remove_scratch() {
  if (scratch.empty()) return;
  std::string command = "rm -rf '" + scratch + "'";
  if (system(command.c_str()) != 0) fprintf(stderr, "could not remove %s\n", scratch.c_str());
}

void enter_scratch_dir() {
  if (!scratch.empty()) return;
  char name[] = "/tmp/reelcore-fuzz.XXXXXX";
  if (!mkdtemp(name) || chdir(name) != 0) {
    perror("scratch dir");
    abort();
  }
  scratch = name;
  atexit(remove_scratch);
}

void write_file(const char* file, const uint8_t* data, size_t size) {
  FILE* f = fopen(file, "wb");
  if (!f || (size && fwrite(data, 1, size, f) != size)) {
    perror(file);
    abort();
  }
  fclose(f);
}

void track_streams() {
  open_streams().clear();
  tracking = true;
}

void close_left_open() {
  tracking = false;
  while (!open_streams().empty()) __wrap_fclose(*open_streams().begin());
}

void broken(const std::string& what) {
  fprintf(stderr, "BROKEN PROMISE: %s\n", what.c_str());
  abort();
}

} // namespace fuzz
