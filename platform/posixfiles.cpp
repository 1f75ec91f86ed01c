/*
 * Turns the game's drive-letter paths into host paths and does the file work on plain POSIX
 * descriptors. Open, Rename, Remove and Lock send their paths through Resolve, where an empty
 * result means the path cannot be used; Read, Write, Seek and Close take the descriptor that Open
 * returned as the handle. The constructor fills the drive table from DefaultDataRoot and
 * SetDriveRoot changes it, which affects later lookups but no open handle.
 */
#include "posixfiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#ifndef LEXIDOME_DATA_ROOT
#define LEXIDOME_DATA_ROOT ""
#endif
#ifndef LEXIDOME_INSTALL_DATA_ROOT
#define LEXIDOME_INSTALL_DATA_ROOT ""
#endif

namespace {

bool IsDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// The entry of folder dir named name: exactly, else the first in byte order
// of those equal without regard to case; empty when there is none.
std::string MatchEntry(const std::string& dir, const std::string& name) {
    std::string exact = dir.empty() ? name : dir + "/" + name;
    if (Exists(exact)) return name;
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return std::string();
    std::string best;
    while (struct dirent* e = readdir(d)) {
        // readdir gives entries in no set order, so the smallest name is kept to make the choice
        // repeatable: with Save.dat and SAVE.DAT on disk, save.dat finds SAVE.DAT, since 'A' sorts
        // before 'a'.
        if (strcasecmp(e->d_name, name.c_str()) == 0 && (best.empty() || best > e->d_name))
            best = e->d_name;
    }
    closedir(d);
    return best;
}

// SetDriveRoot and DriveRoot both key the table through this, so c and C are one drive. The cast
// is needed because toupper is undefined for negative char values.
char UpperLetter(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool HasDrive(const std::string& path) {
    return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

}  // namespace

std::string DefaultDataRoot() {
    if (const char* env = std::getenv("LEXIDOME_DATA"); env && *env) {
        // The folder that holds "lexidome", or that folder itself.
        std::string root = env;
        while (root.size() > 1 && root.back() == '/') root.pop_back();
        const size_t slash = root.rfind('/');
        const std::string last = slash == std::string::npos ? root : root.substr(slash + 1);
        // Steps up to the parent when the setting names the lexidome folder itself: /opt/lexidome/
        // gives /opt, /lexidome gives / and a bare lexidome gives the working directory. A folder
        // that has its own lexidome inside is kept as given.
        if (!IsDirectory(root + "/lexidome") && strcasecmp(last.c_str(), "lexidome") == 0 &&
            IsDirectory(root)) {
            if (slash == std::string::npos) return ".";
            return slash == 0 ? "/" : root.substr(0, slash);
        }
        return env;
    }
    std::vector<std::string> candidates;
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) {
        std::string path(exe, static_cast<size_t>(n));
        size_t slash = path.rfind('/');
        if (slash != std::string::npos) candidates.push_back(path.substr(0, slash) + "/../share");
    }
    candidates.push_back(LEXIDOME_INSTALL_DATA_ROOT);
    candidates.push_back(LEXIDOME_DATA_ROOT);
    for (const std::string& c : candidates)
        if (!c.empty() && IsDirectory(c + "/lexidome")) return c;
    // No candidate held a lexidome folder. This root is returned unchecked, and when it is empty
    // the constructor maps no drive.
    return LEXIDOME_DATA_ROOT;
}

PosixFiles::PosixFiles() {
    std::string root = DefaultDataRoot();
    if (!root.empty()) roots_[kDataDriveLetter] = root;
}

void PosixFiles::SetDriveRoot(char letter, const std::string& root) {
    if (root.empty())
        roots_.erase(UpperLetter(letter));
    else
        roots_[UpperLetter(letter)] = root;
}

std::string PosixFiles::DriveRoot(char letter) const {
    auto it = roots_.find(UpperLetter(letter));
    return it == roots_.end() ? std::string() : it->second;
}

std::string PosixFiles::Resolve(const std::string& gamePath) const {
    std::string rest = gamePath;
    std::string cur;  // empty: the working directory
    if (HasDrive(gamePath)) {
        cur = DriveRoot(gamePath[0]);
        // An unmapped drive must stop here, since an empty cur would otherwise mean the working
        // directory.
        if (cur.empty()) return std::string();
        rest = gamePath.substr(2);
    }
    for (char& c : rest)
        if (c == '\\') c = '/';
    if (rest.empty()) return std::string();
    if (rest[0] == '/' && cur.empty())
        cur.assign(1, '/');  // a literal here trips a false -Wrestrict in GCC 12

    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find('/', start);
        if (end == std::string::npos) end = rest.size();
        std::string part = rest.substr(start, end - start);
        if (!part.empty() && part != ".") parts.push_back(part);
        start = end + 1;
    }
    if (parts.empty()) return std::string();

    // Goes down one component at a time, as each match needs the real spelling of the folder
    // above. With D mapped to /data, D:\Lexidome\New.dat becomes /data/lexidome/New.dat when the
    // disk has lexidome but no New.dat.
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string found = MatchEntry(cur, parts[i]);
        bool last = i + 1 == parts.size();
        if (found.empty()) {
            if (!last) return std::string();  // a missing folder
            found = parts[i];                 // a file still to be made
        }
        if (cur.empty())
            cur = found;
        else if (cur == "/")
            cur += found;
        else
            cur += "/" + found;
    }
    return cur;
}

int PosixFiles::Open(const std::string& gamePath, PlOpenMode mode) {
    std::string path = Resolve(gamePath);
    if (path.empty()) return -1;
    int flags = O_CLOEXEC;
    switch (mode) {
        case PlOpenMode::Read: flags |= O_RDONLY; break;
        case PlOpenMode::Write: flags |= O_WRONLY; break;
        case PlOpenMode::Create: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    }
    int fd;
    do {
        fd = open(path.c_str(), flags, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    struct stat st;
    // Opening a folder for reading succeeds, so folders are refused here rather than at the first
    // read.
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

int64_t PosixFiles::Read(int handle, void* buffer, int64_t count) {
    if (count < 0) return -1;
    char* p = static_cast<char*>(buffer);
    int64_t done = 0;
    // One read may give less than asked, so only the end of the file leaves a short count. An
    // error gives -1 even after some bytes have arrived.
    while (done < count) {
        ssize_t n = read(handle, p + done, static_cast<size_t>(count - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        done += n;
    }
    return done;
}

int64_t PosixFiles::Write(int handle, const void* buffer, int64_t count) {
    if (count < 0) return -1;
    const char* p = static_cast<const char*>(buffer);
    int64_t done = 0;
    while (done < count) {
        ssize_t n = write(handle, p + done, static_cast<size_t>(count - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        done += n;
    }
    return done;
}

int64_t PosixFiles::Seek(int handle, int64_t offset, PlSeek origin) {
    int whence = origin == PlSeek::Start ? SEEK_SET : origin == PlSeek::End ? SEEK_END : SEEK_CUR;
    off_t r = lseek(handle, static_cast<off_t>(offset), whence);
    return r < 0 ? -1 : static_cast<int64_t>(r);
}

void PosixFiles::Close(int handle) {
    if (handle >= 0) close(handle);
}

bool PosixFiles::Rename(const std::string& fromGamePath, const std::string& toGamePath) {
    std::string from = Resolve(fromGamePath);
    std::string to = Resolve(toGamePath);
    if (from.empty() || to.empty()) return false;
    // rename replaces an existing target in one step, but only within one file system; across two
    // it fails.
    return rename(from.c_str(), to.c_str()) == 0;
}

bool PosixFiles::Remove(const std::string& gamePath) {
    std::string path = Resolve(gamePath);
    return !path.empty() && unlink(path.c_str()) == 0;
}

// flock: the kernel lets go of the lock when the process ends, so a copy
// that crashed leaves a file anyone may lock again.
bool PosixFiles::Lock(const std::string& gamePath) {
    // One lock is held at a time: the old one is given up even if the new one is then refused.
    Unlock();
    const std::string path = Resolve(gamePath);
    if (path.empty()) return true;
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return true;
    int r;
    do {
        r = flock(fd, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    if (r != 0) {
        // errno is taken before close can change it. Failures other than EWOULDBLOCK do not mean
        // another holder, so they count as success.
        const bool held = errno == EWOULDBLOCK;
        close(fd);
        return !held;
    }
    // The descriptor stays open because closing it drops the lock.
    lock_ = fd;
    return true;
}

void PosixFiles::Unlock() {
    if (lock_ < 0) return;
    close(lock_);
    lock_ = -1;
}
