#include "LoadedElsewhere.h"

#include "localisation/LxLngFile.h"

#include <sys/wait.h>
#include <unistd.h>

bool WhileLoadedInAnotherProcess(const QString& path,
                                 const std::function<void(bool loaded)>& whileLoaded) {
  int ready[2], release[2];
  if (pipe(ready) != 0 || pipe(release) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    close(release[1]);
    localisation::TLxLangFile reader(path);
    char c = reader.IsStreamOpen() ? 'y' : 'n';
    (void)!write(ready[1], &c, 1);
    (void)!read(release[0], &c, 1);
    _exit(0);
  }
  close(release[0]);
  close(ready[1]);
  char c = 0;
  const bool answered = read(ready[0], &c, 1) == 1;
  whileLoaded(answered && c == 'y');
  close(release[1]);
  int status = 0;
  waitpid(child, &status, 0);
  close(ready[0]);
  return true;
}
