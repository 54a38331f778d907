// Starting a process on Linux and Mac OS X: a double fork around posix_spawnp, so that the
// started process is reparented at once and never becomes our zombie.
#include "app/launcher.h"

#include <cerrno>
#include <csignal>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Runs in the intermediate child: only posix_spawn and _exit, nothing that could wait on a lock
// another thread of the parent held at the fork.
[[noreturn]] void spawnAndExit(char* const* argv) {
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    // The toolkit blocks and catches signals of its own; the new process starts clean, in a
    // session of its own so that closing the program's terminal does not take it along.
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
#ifdef POSIX_SPAWN_SETSID
    flags |= POSIX_SPAWN_SETSID;
#endif
    posix_spawnattr_setflags(&attr, flags);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // The display connection and any file the program has open stay with the program.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    pid_t pid;
    const int rc = posix_spawnp(&pid, argv[0], &actions, &attr, argv, environ);
    _exit(rc == 0 ? 0 : 1);
}

}  // namespace

bool startDetached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return false;
    // Built before the fork: the intermediate child must not allocate.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) spawnAndExit(args.data());
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
