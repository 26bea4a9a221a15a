// Preloaded into a program a bench drives (LD_PRELOAD): a thread that answers each byte written to
// the FIFO named by QV_HEAP_PROBE_FIFO with the heap's figures on stderr, as
// "qv-heap <in use> <mmapped> <free in arenas> <arenas' size>" in KiB ('t' trims the heap first).
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

void *answer(void *path) {
  const int fd = ::open(static_cast<const char *>(path), O_RDONLY);
  if (fd < 0) return nullptr;
  char request = 0;
  while (::read(fd, &request, 1) == 1) {
    if (request == 't') malloc_trim(0);
    const struct mallinfo2 m = mallinfo2();
    std::fprintf(stderr, "qv-heap %zu %zu %zu %zu\n", m.uordblks / 1024, m.hblkhd / 1024, m.fordblks / 1024, m.arena / 1024);
    std::fflush(stderr);
  }
  ::close(fd);
  return nullptr;
}

__attribute__((constructor)) void startProbe() {
  static char path[4096];
  const char *named = std::getenv("QV_HEAP_PROBE_FIFO");
  if (!named || !*named) return;
  std::snprintf(path, sizeof path, "%s", named);
  // The program's own children neither load the probe nor read the FIFO.
  ::unsetenv("QV_HEAP_PROBE_FIFO");
  ::unsetenv("LD_PRELOAD");
  pthread_t thread;
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  pthread_create(&thread, &attributes, answer, path);
  pthread_attr_destroy(&attributes);
}

}  // namespace
