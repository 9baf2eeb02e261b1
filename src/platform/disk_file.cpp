#include "platform/disk_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace {

constexpr std::uint16_t fileNotFound = 2;
constexpr std::uint16_t accessDenied = 5;
constexpr std::uint16_t deviceReadFault = 150 + 11;
constexpr std::uint16_t generalFailure = 150 + 12;

// The entries of the directory of `name` whose names equal its last part
// ignoring case, into `matches`; false where the directory cannot be read.
bool listMatchesIgnoringCase(const std::string& name, std::vector<std::string>& matches) {
  const auto slash = name.find_last_of('/');
  const std::string directory = slash == std::string::npos ? "." : name.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) {
    return false;
  }
  while (const dirent* entry = readdir(dir)) {
    if (strcasecmp(entry->d_name, base.c_str()) == 0) {
      matches.push_back((slash == std::string::npos ? std::string{} : directory) + entry->d_name);
    }
  }
  closedir(dir);
  return true;
}

// The one entry of the directory whose name equals `name` ignoring case, if
// there is exactly one.
std::optional<std::string> caseInsensitiveMatch(const std::string& name) {
  std::vector<std::string> matches;
  if (!listMatchesIgnoringCase(name, matches)) {
    errno = ENOTDIR;  // the directory part itself is missing: path not found
    return std::nullopt;
  }
  return matches.size() == 1 ? std::optional(std::move(matches.front())) : std::nullopt;
}

// Non-blocking, so that a pipe without a writer cannot hold up the open; only
// plain files are kept open, and for those the flag changes nothing.
constexpr int openFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// Something other than a file stands under the name: opening a socket or a
// device without a driver fails outright, where a pipe or a directory opens.
bool presentButNotAFile(const std::string& name) {
  struct stat status {};
  return stat(name.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

int openReadOnly(const std::string& name) {
  int fd = ::open(name.c_str(), openFlags);
  if (fd < 0 && errno == ENOENT) {
    errno = ENOENT;
    if (auto match = caseInsensitiveMatch(name)) {
      fd = ::open(match->c_str(), openFlags);
    }
  }
  return fd;
}

}  // namespace

std::uint16_t diskErrorCode(int error) {
  switch (error) {
    case ENOENT:
      return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return accessDenied;
    case EIO:
      return deviceReadFault;
    default:
      return generalFailure;
  }
}

std::vector<std::string> namesMatchingIgnoringCase(const std::string& name) {
  std::vector<std::string> matches;
  listMatchesIgnoringCase(name, matches);
  std::sort(matches.begin(), matches.end());
  return matches;
}

std::string currentDirectoryPath() {
  std::string path(256, '\0');
  while (getcwd(path.data(), path.size()) == nullptr) {
    if (errno != ERANGE) {
      return ".";
    }
    path.resize(path.size() * 2);
  }
  path.resize(path.find('\0'));
  return path;
}

DiskFile::~DiskFile() { close(); }

std::uint16_t DiskFile::openForReading(const std::string& name) {
  close();
  const int fd = openReadOnly(name);
  if (fd < 0) {
    const int error = errno;
    return presentButNotAFile(name) ? accessDenied : diskErrorCode(error);
  }
  // The old PC could open nothing but files: not a directory, and here not a
  // pipe, a socket or a device either (reading /dev/zero as numbers would
  // never end).
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return accessDenied;
  }
  descriptor_ = fd;
  return 0;
}

std::uint16_t DiskFile::read(std::span<std::uint8_t> buffer, std::size_t& count) {
  count = 0;
  if (aheadPosition_ == aheadCount_) {
    if (buffer.size() >= readAheadSize) {
      return readFromDescriptor(descriptor_, buffer, count);
    }
    if (!ahead_) {
      ahead_.reset(new std::uint8_t[readAheadSize]);  // not zeroed: pages are touched only as read into
    }
    aheadPosition_ = aheadCount_ = 0;
    if (const auto code = readFromDescriptor(descriptor_, {ahead_.get(), readAheadSize}, aheadCount_); code != 0) {
      return code;
    }
  }
  count = std::min(buffer.size(), aheadCount_ - aheadPosition_);
  std::copy_n(ahead_.get() + aheadPosition_, count, buffer.begin());
  aheadPosition_ += count;
  return 0;
}

std::uint16_t readFromDescriptor(int descriptor, std::span<std::uint8_t> buffer, std::size_t& count) {
  count = 0;
  for (;;) {
    const ssize_t got = ::read(descriptor, buffer.data(), buffer.size());
    if (got >= 0) {
      count = static_cast<std::size_t>(got);
      return 0;
    }
    if (errno != EINTR) {
      return diskErrorCode(errno);
    }
  }
}

std::uint16_t DiskFile::size(std::uint64_t& bytes) const {
  bytes = 0;
  struct stat status {};
  if (fstat(descriptor_, &status) != 0) {
    return diskErrorCode(errno);
  }
  bytes = static_cast<std::uint64_t>(status.st_size);
  return 0;
}

std::uint16_t DiskFile::close() {
  if (descriptor_ < 0) {
    return 0;
  }
  const int result = ::close(descriptor_);
  descriptor_ = -1;
  aheadPosition_ = aheadCount_ = 0;
  return result == 0 ? 0 : diskErrorCode(errno);
}
