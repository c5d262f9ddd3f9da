#include "platform/desktop/photo_album.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kTempPrefix = ".velmira-photo.";
constexpr int kMostPerName = 1000;  // photos taken within one second that still get a name

std::string stamp(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H-%M-%S", &local);
    return buf;
}

// Gives `from` the name `to` unless `to` exists; errno EEXIST when it does. Falls back to a
// hard link on file systems that cannot rename without replacing, and on systems without
// renameat2 (the web page's).
bool renameNoReplace(const std::string& from, const std::string& to) {
#if defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
#endif
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

void syncFolder(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

PhotoAlbum::PhotoAlbum(std::string folder, Clock clock, engine::FileOps& ops)
    : folder_(std::move(folder)), clock_(std::move(clock)), ops_(ops) {
    if (!clock_) clock_ = [] { return std::time(nullptr); };
    // Temporary files of a run that was cut off mid-write (older than a minute, so that
    // another copy of the game writing now keeps its own).
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kTempPrefix, 0) != 0) continue;
        std::error_code tec;
        const auto when = fs::last_write_time(it->path(), tec);
        if (!tec && now - when > std::chrono::minutes(1)) fs::remove(it->path(), tec);
    }
}

std::string PhotoAlbum::fail(const std::string& why) {
    if (!told_)
        std::fprintf(stderr, "velmira: cannot keep the dish photo in %s (%s); the game goes on\n",
                     folder_.c_str(), why.c_str());
    told_ = true;
    return {};
}

std::string PhotoAlbum::keep(const std::string& source) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!engine::readFile(source, engine::FileKind::Picture, bytes, error) || bytes.empty())
        return fail("the photo " + source + " is missing");
    return keepPicture(bytes);
}

std::string PhotoAlbum::keepPicture(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return fail("the photo is empty");
    std::string error;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) return fail(ec.message());

    // Written whole under a hidden name of this run's own, then given its name if that is free.
    static int staged = 0;
    const std::string temp =
        folder_ + "/" + kTempPrefix + std::to_string(::getpid()) + "-" + std::to_string(++staged);
    if (!engine::writeFileAtomically(temp, bytes, error, ops_)) return fail(error);

    const std::string base = folder_ + "/Velmira " + stamp(clock_());
    for (int n = 1; n <= kMostPerName; ++n) {
        const std::string name = n == 1 ? base + ".png" : base + " (" + std::to_string(n) + ").png";
        if (renameNoReplace(temp, name)) {
            syncFolder(folder_);
            return name;
        }
        if (errno != EEXIST) break;
    }
    const std::string why = errno == EEXIST ? "too many photos within one second" : std::strerror(errno);
    ops_.remove(temp);
    return fail(why);
}
