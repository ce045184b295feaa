#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

// Disks that misbehave, for tests: a small tmpfs that only a forked child sees, mounted in a user
// namespace of its own, so that no privilege is needed and the machine's mounts are untouched.
// Root ignores file permissions, so a read-only remount is the only read-only folder that holds
// for every user.
namespace vandor::testing_disk {

namespace detail {

inline bool write_file(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// In the child: a user and mount namespace, then the tmpfs on `folder`. The error, if any.
inline std::optional<std::string> enter_private_tmpfs(const std::filesystem::path& folder,
                                                      std::size_t bytes) {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return std::string("unshare(user and mount namespace): ") + std::strerror(errno);
    if (!write_file("/proc/self/setgroups", "deny") ||
        !write_file("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !write_file("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
        return std::string("mapping the user in the namespace: ") + std::strerror(errno);
    const std::string options = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
        return std::string("mounting a tmpfs: ") + std::strerror(errno);
    return std::nullopt;
}

}  // namespace detail

// Turns the private tmpfs at `folder` read-only; false on failure.
inline bool remount_read_only(const std::filesystem::path& folder) {
    return ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// Writes a file into `folder` until the disk is full.
inline void fill_disk(const std::filesystem::path& folder) {
    std::ofstream filler(folder / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size())) filler.flush();
}

// Runs `body` in a forked child on a tmpfs of `bytes` mounted at `folder`, which must exist. The
// child's test failures are printed as they happen and make the test fail here. Skips the test
// with the reason when this machine offers no user namespaces.
inline void run_on_private_tmpfs(const std::filesystem::path& folder, std::size_t bytes,
                                 const std::function<void(const std::filesystem::path&)>& body) {
    int reason[2];
    ASSERT_EQ(::pipe(reason), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(reason[0]);
        if (const auto error = detail::enter_private_tmpfs(folder, bytes)) {
            const ssize_t written = ::write(reason[1], error->data(), error->size());
            ::_exit(written > 0 ? 77 : 78);
        }
        body(folder);
        std::fflush(stdout);  // the child's failure messages, which _exit would drop
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    ::close(reason[1]);
    std::string skip_reason;
    char buffer[256];
    for (ssize_t n; (n = ::read(reason[0], buffer, sizeof buffer)) > 0;)
        skip_reason.append(buffer, n);
    ::close(reason[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died, status " << status;
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no private tmpfs here: " << skip_reason;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's checks failed (see above)";
}

}  // namespace vandor::testing_disk
