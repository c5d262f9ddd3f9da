#pragma once
// Asset paths and durable writes.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Assets {
public:
    /// The folder that holds gfx/, fonts/ and sfx/.
    static void setRoot(std::string dir);
    static const std::string& root();
    /// An asset path ("gfx/FG.png") as a file path under the root.
    static std::string resolve(const std::string& assetPath);
};

/// The writable folder for saved settings and pictures.
class DataFolder {
public:
    static void setRoot(std::string dir);
    static const std::string& root();
    /// A path inside the data folder ("data/data/.../photo.png") as a file path.
    static std::string resolve(const std::string& relative);
};

/// The steps of a durable write, replaceable so tests can make any one of them fail.
struct FileOps {
    virtual ~FileOps() = default;
    virtual int openTemp(std::string& pathTemplate);  ///< mkstemp
    virtual bool writeAll(int fd, const void* data, size_t size);
    virtual bool sync(int fd);
    virtual bool close(int fd);
    virtual bool rename(const std::string& from, const std::string& to);
    virtual void remove(const std::string& path);
    static FileOps& real();
};

/// Writes `data` to `path` so that the file holds either its old content or all of the new
/// one, never a part: a temporary file in the same folder, flushed, then renamed over it.
/// Missing parent folders are created. Only a new name or a regular file is written (a symbolic
/// link to a regular file is written through); anything else at `path` is refused by name.
/// Returns false (and leaves the old file) on any failure.
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& data, std::string& error,
                         FileOps& ops = FileOps::real());

/// What a file read from outside the program holds; each kind has its own size limit, well above
/// any real file of the kind and far below what would exhaust memory.
enum class FileKind { Settings, Text, Script, Picture, Sound, Font };
size_t sizeLimit(FileKind kind);

/// Reads the whole file at `path`. Anything that is not a regular file (a folder, a FIFO, a
/// device) is refused without waiting on it, and so is a file larger than the limit of its kind;
/// only a script may also come down a pipe, read (with its limit) once its writer writes.
/// On failure `error` says why (without the path) and `missing`, when given, tells whether there
/// is simply no file there.
bool readFile(const std::string& path, FileKind kind, std::vector<uint8_t>& out, std::string& error,
              bool* missing = nullptr);
/// Removes leftover temporary files ("name.tmp.*") of earlier interrupted writes of `path`.
void removeStaleTemporaries(const std::string& path);

}  // namespace engine
