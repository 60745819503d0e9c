/*
 * Writes an output through a temporary file in the target's folder: it is filled through a
 * buffered stream, given its final mode, synced and renamed over the target. Before anything is
 * created, the target is resolved through its links. Its device and inode are then compared with
 * those registered by ProtectInput, so an input is refused unless it is the one named as
 * mayReplace. Each temporary path is kept in a fixed slot table, which a signal handler installed
 * once walks on SIGINT, SIGTERM or SIGHUP to unlink leftovers before the process dies of the same
 * signal. The Temporary destructor removes any uncommitted file and frees its slot.
 */
#include "hostapp/files/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <streambuf>
#include <utility>
#include <vector>

namespace hostapp::files {

namespace {

namespace fs = std::filesystem;

// ---- Temporary files the signal handler removes ---------------------------------------------
// The handler may only touch what is async-signal-safe: fixed buffers and atomic flags.

constexpr int kSlots = 32;
// A path this long or longer gets no slot, since the whole path plus its terminating zero must
// fit.
constexpr std::size_t kPathSize = 4096;
char slotPaths[kSlots][kPathSize];
// A slot's flag is set only after its path has been copied in, so the handler never reads a
// half-written path.
std::atomic<bool> slotUsed[kSlots];

// Unlinks every marked path, then restores the default action and raises the signal again, so the
// process ends as that signal would have ended it.
extern "C" void RemoveTemporariesAndDie(int signal) {
    for (int i = 0; i < kSlots; ++i)
        if (slotUsed[i].load()) ::unlink(slotPaths[i]);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// call_once makes sure the handlers are installed at most once, however many OutputFiles are
// opened in however many threads.
void InstallHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
            struct sigaction previous {};
            ::sigaction(signal, nullptr, &previous);
            // Whoever ignores or handles the signal already keeps doing so.
            if (previous.sa_handler != SIG_DFL) continue;
            struct sigaction action {};
            action.sa_handler = RemoveTemporariesAndDie;
            sigemptyset(&action.sa_mask);
            ::sigaction(signal, &action, nullptr);
        }
    });
}

// The mutex keeps two takers from claiming the same free slot. The result is -1 when the path is
// too long or all slots are taken; the file is then created without a slot for the handler to
// find.
int TakeSlot(const std::string& path) {
    if (path.size() >= kPathSize) return -1;
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    for (int i = 0; i < kSlots; ++i) {
        if (slotUsed[i].load()) continue;
        // Copying size()+1 bytes includes the terminating zero.
        std::memcpy(slotPaths[i], path.c_str(), path.size() + 1);
        slotUsed[i].store(true);
        return i;
    }
    return -1;
}

// A slot of -1 is ignored, so callers may release a slot they never got.
void ReleaseSlot(int slot) {
    if (slot >= 0) slotUsed[slot].store(false);
}

// ---- Inputs ---------------------------------------------------------------------------------

struct FileId {
    dev_t device;
    ino_t inode;
    bool operator==(const FileId&) const = default;
};

std::mutex inputsMutex;
std::vector<FileId> inputs;

// A path that stat cannot reach gives no id, which is why ProtectInput records nothing for a
// missing file.
std::optional<FileId> IdOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileId{st.st_dev, st.st_ino};
}

// Follows symbolic links to the file they finally name, which need not exist yet.
std::string Resolve(const std::string& target) {
    fs::path path = target;
    // The 40 hops bound a cycle of links. A relative link target is taken from the folder holding
    // the link: /a/out -> ../b/f becomes /a/../b/f.
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        // A path that does not exist has no symlink status, so it stops the walk here and is
        // returned as the file to create.
        if (!fs::is_symlink(fs::symlink_status(path, ec))) return path.string();
        fs::path next = fs::read_symlink(path, ec);
        if (ec) throw OutputError(target, "cannot follow the link: " + ec.message());
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    throw OutputError(target, "too many levels of symbolic links");
}

// umask can only be read by setting it, so the old mask is put straight back.
mode_t ProcessUmask() {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

[[noreturn]] void Fail(const std::string& file, const std::string& what, int error) {
    throw OutputError(file, what + ": " + std::strerror(error));
}

// Writes to a file descriptor, remembering the first error instead of losing it in a stream
// state.
class DescriptorBuffer : public std::streambuf {
  public:
    // The put area covers the whole 64 KiB buffer.
    explicit DescriptorBuffer(int fd) : fd_(fd), buffer_(1 << 16) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
    int Error() const { return error_; }
    // Writes out all buffered bytes, continuing after short writes and after EINTR. The first
    // other error is kept and stops the loop, and every later call then fails at once without
    // writing. The put area is reset either way, so once an error is kept the unwritten bytes are
    // dropped.
    bool Drain() {
        const char* data = pbase();
        std::size_t left = static_cast<std::size_t>(pptr() - pbase());
        while (left > 0 && error_ == 0) {
            const ssize_t written = ::write(fd_, data, left);
            if (written < 0) {
                if (errno != EINTR) error_ = errno;
                continue;
            }
            data += written;
            left -= static_cast<std::size_t>(written);
        }
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return error_ == 0;
    }

  protected:
    // Called when the put area is full: it drains the buffer, then stores ch in the emptied
    // buffer. Returning eof tells the ostream that the write failed.
    int_type overflow(int_type ch) override {
        if (!Drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }
    // ostream::flush reaches the descriptor through this sync.
    int sync() override { return Drain() ? 0 : -1; }

  private:
    int fd_;
    std::vector<char> buffer_;
    int error_ = 0;
};

}  // namespace

OutputError::OutputError(std::string file, std::string reason)
    : std::runtime_error(file + ": " + reason),
      file_(std::move(file)),
      reason_(std::move(reason)) {}

// Identity is the device and inode, so a hard link to an input, or a symbolic link resolving to
// one, is still caught.
void ProtectInput(const std::string& path) {
    const std::optional<FileId> id = IdOf(path);
    if (!id) return;
    std::lock_guard lock(inputsMutex);
    inputs.push_back(*id);
}

void ForgetInputs() {
    std::lock_guard lock(inputsMutex);
    inputs.clear();
}

// Owns everything about one uncommitted output. Its destructor closes fd while it is set, unlinks
// path while it is non-empty and frees the slot. Commit relies on this by clearing fd and path as
// each stops being this object's to clean up.
struct OutputFile::Temporary {
    std::string path;
    int fd = -1;
    int slot = -1;
    mode_t mode = 0;
    std::unique_ptr<DescriptorBuffer> buffer;
    std::unique_ptr<std::ostream> stream;

    ~Temporary() {
        if (fd >= 0) ::close(fd);
        if (!path.empty()) ::unlink(path.c_str());
        ReleaseSlot(slot);
    }
};

namespace {

struct Examined {
    std::string resolved;  // after following links
    bool exists = false;
    mode_t mode = 0;
};

// Links are resolved first so the checks apply to the file that will really be written, and a
// missing target passes with exists false. An existing target must be a regular file, and its
// permission bits are kept for the replacement.
Examined Examine(const std::string& target, const std::string& mayReplace) {
    Examined result{Resolve(target)};
    struct stat st {};
    result.exists = ::stat(result.resolved.c_str(), &st) == 0;
    if (!result.exists) return result;
    if (!S_ISREG(st.st_mode)) throw OutputError(target, "is not a regular file, nothing written");
    result.mode = st.st_mode & 07777;
    const FileId id{st.st_dev, st.st_ino};
    const std::optional<FileId> allowed =
        mayReplace.empty() ? std::nullopt : IdOf(Resolve(mayReplace));
    std::lock_guard lock(inputsMutex);
    for (const FileId& input : inputs)
        if (input == id && !(allowed && *allowed == id))
            throw OutputError(target, "is an input of this run, refused");
    return result;
}

}  // namespace

void CheckOutputTarget(const std::string& target, const std::string& mayReplace) {
    Examine(target, mayReplace);
}

OutputFile::OutputFile(const std::string& target, const std::string& mayReplace) : target_(target) {
    const Examined examined = Examine(target, mayReplace);
    resolved_ = examined.resolved;
    InstallHandlers();
    auto temporary = std::make_unique<Temporary>();
    // A new file gets what any new file of this process would get.
    temporary->mode = examined.exists ? examined.mode : (0666 & ~ProcessUmask());
    const fs::path resolved(resolved_);
    const fs::path folder = resolved.has_parent_path() ? resolved.parent_path() : fs::path(".");
    // The process id plus a process-wide counter make each candidate name distinct. Up to 100
    // attempts skip names that already exist, and any other open error fails at once.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100 && temporary->fd < 0; ++attempt) {
        // Appended piece by piece: "." + a temporary string trips a false -Wrestrict in GCC 12
        // at -O2.
        std::string name = ".";
        name.append(resolved.filename().string())
            .append(".tmp-")
            .append(std::to_string(::getpid()))
            .append("-")
            .append(std::to_string(counter.fetch_add(1)));
        const std::string path = (folder / name).string();
        // Registered before it exists: an interrupt between the two leaves nothing behind.
        temporary->slot = TakeSlot(path);
        // O_EXCL never opens an existing file, and mode 0600 keeps the contents private until
        // Commit applies the final mode.
        temporary->fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (temporary->fd >= 0) {
            temporary->path = path;
            break;
        }
        const int error = errno;
        ReleaseSlot(temporary->slot);
        temporary->slot = -1;
        if (error != EEXIST) Fail(target, "cannot create a file in " + folder.string(), error);
    }
    // Only reached when all 100 candidate names already existed, so the failure is reported as
    // EEXIST.
    if (temporary->fd < 0) Fail(target, "cannot create a temporary file", EEXIST);
    temporary->buffer = std::make_unique<DescriptorBuffer>(temporary->fd);
    temporary->stream = std::make_unique<std::ostream>(temporary->buffer.get());
    temporary_ = std::move(temporary);
}

OutputFile::~OutputFile() = default;

std::ostream& OutputFile::Stream() {
    if (!temporary_) throw std::logic_error("output " + target_ + " already committed");
    return *temporary_->stream;
}

// temporary_ is taken first, so a second Commit, or Stream after Commit, is a logic error. If any
// step below throws, the moved-out Temporary is destroyed and removes the temporary file, leaving
// the target untouched.
void OutputFile::Commit() {
    if (!temporary_) throw std::logic_error("output " + target_ + " already committed");
    std::unique_ptr<Temporary> temporary = std::move(temporary_);
    temporary->stream->flush();
    // Drain also reports an error kept from any earlier write, not only one from this last drain.
    if (!temporary->buffer->Drain()) Fail(target_, "cannot write", temporary->buffer->Error());
    // The rename must never expose a file whose bytes are not yet on disk.
    if (::fchmod(temporary->fd, temporary->mode) != 0)
        Fail(target_, "cannot set permissions", errno);
    if (::fsync(temporary->fd) != 0) Fail(target_, "cannot write", errno);
    // fd is cleared before close so that the destructor never closes it a second time, even when
    // close fails.
    const int fd = std::exchange(temporary->fd, -1);
    if (::close(fd) != 0) Fail(target_, "cannot write", errno);
    // The temporary file sits in the target's own folder, so rename replaces the target in one
    // step.
    if (::rename(temporary->path.c_str(), resolved_.c_str()) != 0)
        Fail(target_, "cannot replace the file", errno);
    temporary->path.clear();  // it is the target now
}

// If the write or Commit throws, `file` is destroyed and removes its temporary file.
void WriteOutputFile(const std::string& target, std::string_view text,
                     const std::string& mayReplace) {
    OutputFile file(target, mayReplace);
    file.Stream().write(text.data(), static_cast<std::streamsize>(text.size()));
    file.Commit();
}

}  // namespace hostapp::files
