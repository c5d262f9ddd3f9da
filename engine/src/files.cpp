#include "engine/files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string gRoot = ".";
std::string gDataRoot = ".";
// The process's file-creation mask, read once before main: reading it means setting it, and
// files are also written from the worker thread, where a mask set to 0 for a moment would give a
// file made at that moment on the main thread the wrong permissions. The game never changes it.
const mode_t gUmask = [] {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
}();
}  // namespace

void DataFolder::setRoot(std::string dir) {
    // With an empty root, resolve() would turn "a.txt" into "/a.txt", a path from the top of the
    // file system, so empty becomes the current folder.
    gDataRoot = dir.empty() ? "." : std::move(dir);
}
const std::string& DataFolder::root() {
    return gDataRoot;
}
std::string DataFolder::resolve(const std::string& relative) {
    return gDataRoot + "/" + relative;
}

void Assets::setRoot(std::string dir) {
    gRoot = dir.empty() ? "." : std::move(dir);
}
const std::string& Assets::root() {
    return gRoot;
}
std::string Assets::resolve(const std::string& assetPath) {
    // An absolute path bypasses the root here; DataFolder::resolve() has no such exception.
    if (!assetPath.empty() && assetPath[0] == '/') return assetPath;
    return gRoot + "/" + assetPath;
}

// mkstemp replaces the six X at the end in place, so on return the caller's string holds the real
// file name.
int FileOps::openTemp(std::string& pathTemplate) {
    return ::mkstemp(pathTemplate.data());
}

bool FileOps::writeAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    // write() may take fewer bytes than asked, so the loop goes on from where it stopped. A size
    // of 0 succeeds without a call.
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool FileOps::sync(int fd) {
    return ::fsync(fd) == 0;
}
bool FileOps::close(int fd) {
    return ::close(fd) == 0;
}
bool FileOps::rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}
void FileOps::remove(const std::string& path) {
    ::unlink(path.c_str());
}

FileOps& FileOps::real() {
    static FileOps ops;
    return ops;
}

namespace {
// Where a write of `path` may go: a new name, or a regular file. A symbolic link to a regular
// file is written through (the link stays); anything else (a device, a FIFO, a folder, a link to
// one or to nothing) is refused, so that the rename never replaces it.
bool writableTarget(const std::string& path, std::string& resolved, std::string& error) {
    resolved = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return true;  // a new name (or a folder that is missing)
    if (S_ISREG(st.st_mode)) return true;
    if (S_ISLNK(st.st_mode)) {
        char* real = ::realpath(path.c_str(), nullptr);
        const bool regular = real && ::stat(real, &st) == 0 && S_ISREG(st.st_mode);
        if (regular) resolved = real;
        std::free(real);
        if (regular) return true;
    }
    error = path + " is not a regular file; it is left as it is";
    return false;
}
}  // namespace

bool writeFileAtomically(const std::string& requested, const std::vector<uint8_t>& data, std::string& error,
                         FileOps& ops) {
    std::string path;
    if (!writableTarget(requested, path, error)) return false;
    const fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) {
            error = "cannot create folder " + target.parent_path().string() + ": " + ec.message();
            return false;
        }
    }
    std::string temp = path + ".tmp.XXXXXX";
    const int fd = ops.openTemp(temp);
    if (fd < 0) {
        error = "cannot create a file next to " + path + ": " + std::strerror(errno);
        return false;
    }
    // mkstemp makes the file private; give it the permissions a plain new file would get.
    ::fchmod(fd, 0666 & ~gUmask);
    const bool written = ops.writeAll(fd, data.data(), data.size());
    const int writeErrno = errno;
    const bool synced = written && ops.sync(fd);
    const bool closed = ops.close(fd);
    if (!written || !synced || !closed) {
        error = "cannot write " + path + ": " + std::strerror(written ? errno : writeErrno);
        ops.remove(temp);
        return false;
    }
    if (!ops.rename(temp, path)) {
        error = "cannot replace " + path + ": " + std::strerror(errno);
        ops.remove(temp);
        return false;
    }
    // Make the rename itself durable.
    const std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

size_t sizeLimit(FileKind kind) {
    constexpr size_t KiB = 1024, MiB = 1024 * KiB;
    switch (kind) {
        case FileKind::Settings:
            return 64 * KiB;
        case FileKind::Text:
            return 1 * MiB;
        case FileKind::Script:
            return 16 * MiB;
        case FileKind::Picture:
            return 64 * MiB;
        case FileKind::Sound:
            return 64 * MiB;
        case FileKind::Font:
            return 32 * MiB;
    }
    return 0;
}

namespace {
std::string sizeText(size_t bytes) {
    return bytes >= 1024 * 1024 ? std::to_string(bytes / (1024 * 1024)) + " MiB"
                                : std::to_string(bytes / 1024) + " KiB";
}
// Reads what is left of `fd` to its end into `out`, failing past `limit` bytes (a file may grow
// while it is read, and a pipe has no size to check first). A FIFO opened without waiting is
// read as its writer writes: poll waits for one (it reports nothing until one has come, and the
// end once the last has gone), and the read end stays open all along, so what a writer wrote and
// closed before the wait is still there.
bool readToEnd(int fd, size_t limit, std::vector<uint8_t>& out, std::string& error, bool fifo = false) {
    uint8_t buf[65536];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (fifo && ::poll(&p, 1, -1) < 0 && errno != EINTR) {
            error = std::strerror(errno);
            return false;
        }
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && (errno == EINTR || (fifo && errno == EAGAIN))) continue;
        if (n < 0) {
            error = std::strerror(errno);
            return false;
        }
        if (n == 0) return true;  // the end of the file, or the writers gone and the pipe empty
        out.insert(out.end(), buf, buf + n);
        if (out.size() > limit) {
            error = "larger than " + sizeText(limit);
            return false;
        }
    }
}

}  // namespace

bool readFile(const std::string& path, FileKind kind, std::vector<uint8_t>& out, std::string& error,
              bool* missing) {
    out.clear();
    if (missing) *missing = false;
    // O_NONBLOCK: opening a FIFO or a device for reading must never wait; fstat then says what it is.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (missing) *missing = errno == ENOENT || errno == ENOTDIR;
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    const size_t limit = sizeLimit(kind);
    bool ok = false;
    if (::fstat(fd, &st) != 0) {
        error = std::strerror(errno);
    } else if (kind == FileKind::Script && S_ISFIFO(st.st_mode)) {
        // A script may come down a pipe (`--script /dev/stdin`, a shell's `<(...)`, a named FIFO
        // a tool writes into): whoever gave it means the game to wait for its writer.
        ok = readToEnd(fd, limit, out, error, true);
    } else if (!S_ISREG(st.st_mode)) {
        error = "not a regular file";
    } else if (static_cast<uint64_t>(st.st_size) > limit) {
        error = "larger than " + sizeText(limit);
    } else {
        out.reserve(static_cast<size_t>(st.st_size));
        ok = readToEnd(fd, limit, out, error);
    }
    ::close(fd);
    if (!ok) out.clear();
    return ok;
}

// Call it only while no write to this path is under way, since a live temporary has the same
// prefix and would be deleted too.
void removeStaleTemporaries(const std::string& path) {
    const fs::path target(path);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string prefix = target.filename().string() + ".tmp.";
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) == 0) fs::remove(it->path(), ec);
    }
}

}  // namespace engine
