// Runs a piece of a test in a child process under a file-size limit, as `ulimit -f` sets one,
// prepared as the program's start-up prepares itself: every write beyond the limit fails with
// EFBIG instead of ending the process.
#pragma once

#include <functional>
#include <string>

#include "app/file_system.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

// Why a size limit can't be set here, "" when it can.
inline std::string sizeLimitUnavailable() {
#ifdef _WIN32
    return "Windows has no file-size limit of a process";
#else
    return "";
#endif
}

struct LimitedRun {
    int status = -1;     // what `body` returned, -1 when the child did not end normally
    int signal = 0;      // the signal that ended the child, 0 when it ended by itself
    std::string output;  // what `body` put into its string
};

// Runs `body` in a forked child whose files may grow to `bytes` at most. The child shares
// nothing with the test afterwards but the files it left and what `body` returned and wrote; no
// destructor of the test's objects (its folders) runs in it.
inline LimitedRun underSizeLimit(long long bytes, const std::function<int(std::string&)>& body) {
    LimitedRun run;
#ifdef _WIN32
    (void)bytes;
    (void)body;
#else
    int channel[2];
    if (pipe(channel) != 0) return run;
    const pid_t pid = fork();
    if (pid == 0) {
        close(channel[0]);
        catchFileSizeLimitSignal();
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
        std::string out;
        const int status = body(out);
        for (size_t done = 0; done < out.size();) {
            const ssize_t n = write(channel[1], out.data() + done, out.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        _exit(status);
    }
    close(channel[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, n);
    close(channel[0]);
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid) {
        if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    }
#endif
    return run;
}
