#pragma once

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/log.hpp"

// A disk that freezes, for tests and benchmarks: an SQLite file layer over the default one whose
// writes and syncs wait while it is frozen, as they would on a stalled file system. Installed as
// the default while an instance lives, so every store opened meanwhile goes through it; every
// connection must be closed before the instance goes.
namespace vandor::testing_disk {

class StallingVfs {
  public:
    StallingVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.zName = "vandor-stalling";
        vfs_.pAppData = this;
        vfs_.xOpen = &open_file;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~StallingVfs() {
        thaw();
        sqlite3_vfs_unregister(&vfs_);
    }
    StallingVfs(const StallingVfs&) = delete;
    StallingVfs& operator=(const StallingVfs&) = delete;

    // Writes and syncs from now on wait until thaw() or until `longest` has passed.
    void freeze(std::chrono::milliseconds longest) {
        std::lock_guard lock(mutex_);
        frozen_until_ = std::chrono::steady_clock::now() + longest;
        frozen_ = true;
        waits_ = 0;
    }
    void thaw() {
        {
            std::lock_guard lock(mutex_);
            frozen_ = false;
        }
        thawed_.notify_all();
    }
    // True while frozen and the longest wait has not run out.
    bool still_frozen() {
        std::lock_guard lock(mutex_);
        return frozen_ && std::chrono::steady_clock::now() < frozen_until_;
    }
    // Writes or syncs that have waited since the last freeze.
    int waits() {
        std::lock_guard lock(mutex_);
        return waits_;
    }
    // Waits until a write or sync is stuck on the frozen disk; false if none came within `longest`.
    bool wait_until_stuck(std::chrono::milliseconds longest) {
        std::unique_lock lock(mutex_);
        return stuck_.wait_for(lock, longest, [&] { return waits_ > 0; });
    }

  private:
    struct File {
        sqlite3_file base;
        StallingVfs* owner;
        sqlite3_io_methods methods;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    void wait_while_frozen() {
        std::unique_lock lock(mutex_);
        if (!frozen_) return;
        ++waits_;
        stuck_.notify_all();
        thawed_.wait_until(lock, frozen_until_, [&] { return !frozen_; });
    }

    static File& file_of(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }

    static int open_file(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags,
                         int* out_flags) {
        auto* owner = static_cast<StallingVfs*>(vfs->pAppData);
        File& file = file_of(f);
        file.owner = owner;
        const int code = owner->real_->xOpen(owner->real_, name, file.real(), flags, out_flags);
        if (code != SQLITE_OK || file.real()->pMethods == nullptr) {
            f->pMethods = nullptr;
            return code;
        }
        // Every call goes straight through but for the two that reach the disk.
        file.methods = *file.real()->pMethods;
        file.methods.xClose = [](sqlite3_file* f) {
            return file_of(f).real()->pMethods->xClose(file_of(f).real());
        };
        file.methods.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
            return file_of(f).real()->pMethods->xRead(file_of(f).real(), data, amount, offset);
        };
        file.methods.xWrite = [](sqlite3_file* f, const void* data, int amount,
                                 sqlite3_int64 offset) {
            file_of(f).owner->wait_while_frozen();
            return file_of(f).real()->pMethods->xWrite(file_of(f).real(), data, amount, offset);
        };
        file.methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return file_of(f).real()->pMethods->xTruncate(file_of(f).real(), size);
        };
        file.methods.xSync = [](sqlite3_file* f, int flags) {
            file_of(f).owner->wait_while_frozen();
            return file_of(f).real()->pMethods->xSync(file_of(f).real(), flags);
        };
        file.methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return file_of(f).real()->pMethods->xFileSize(file_of(f).real(), size);
        };
        file.methods.xLock = [](sqlite3_file* f, int level) {
            return file_of(f).real()->pMethods->xLock(file_of(f).real(), level);
        };
        file.methods.xUnlock = [](sqlite3_file* f, int level) {
            return file_of(f).real()->pMethods->xUnlock(file_of(f).real(), level);
        };
        file.methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return file_of(f).real()->pMethods->xCheckReservedLock(file_of(f).real(), out);
        };
        file.methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return file_of(f).real()->pMethods->xFileControl(file_of(f).real(), op, arg);
        };
        file.methods.xSectorSize = [](sqlite3_file* f) {
            return file_of(f).real()->pMethods->xSectorSize(file_of(f).real());
        };
        file.methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return file_of(f).real()->pMethods->xDeviceCharacteristics(file_of(f).real());
        };
        // The store maps no shared index, and memory-mapped reads would bypass the wrapper.
        file.methods.iVersion = 1;
        f->pMethods = &file.methods;
        return SQLITE_OK;
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    std::mutex mutex_;
    std::condition_variable thawed_;
    std::condition_variable stuck_;
    bool frozen_ = false;
    std::chrono::steady_clock::time_point frozen_until_{};
    int waits_ = 0;
};

// Reads the pipe a FileSink writes to (`reader`, opened non-blocking) until the sink has written
// every line queued so far; what came through it.
inline std::string drain_log_pipe(FileSink& sink, int reader) {
    std::atomic<bool> written = false;
    std::thread waiter([&] {
        sink.wait_written();
        written = true;
    });
    std::string received;
    char buffer[65536];
    for (;;) {
        const bool done = written;  // taken first, so nothing written before it is missed
        for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;)
            received.append(buffer, n);
        if (done) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    waiter.join();
    return received;
}

}  // namespace vandor::testing_disk
