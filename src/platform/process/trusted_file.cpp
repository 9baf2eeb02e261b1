#include "platform/process/trusted_file.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// A user's or group's entry from the reentrant lookup (getpwuid_r,
// getgrgid_r), into `buffer`, which grows while the entry does not fit.
template <typename Entry, typename Id, typename Lookup>
bool lookUp(Lookup lookup, Id id, Entry& entry, std::vector<char>& buffer) {
  constexpr std::size_t largestBuffer = std::size_t{1} << 20;
  for (buffer.resize(1024); buffer.size() <= largestBuffer; buffer.resize(buffer.size() * 2)) {
    Entry* found = nullptr;
    const int error = lookup(id, &entry, buffer.data(), buffer.size(), &found);
    if (error != ERANGE) {
      return error == 0 && found != nullptr;
    }
  }
  return false;
}

// `group` is the primary group of `owner` and has no other member.
bool privateGroupOf(uid_t owner, gid_t group) {
  std::vector<char> userBuffer;
  passwd user{};
  if (!lookUp(getpwuid_r, owner, user, userBuffer) || user.pw_gid != group) {
    return false;
  }
  std::vector<char> groupBuffer;
  struct group members {};
  if (!lookUp(getgrgid_r, group, members, groupBuffer)) {
    return false;
  }
  for (char** member = members.gr_mem; *member != nullptr; ++member) {
    if (std::string_view(*member) != user.pw_name) {
      return false;
    }
  }
  return true;
}

// Why `entry` (the file, or a directory above it) cannot be trusted; empty
// if it can. A symbolic link is only as good as its owner: its own mode
// bits mean nothing, and where it leads is checked on the resolved path.
std::string problemWith(const std::filesystem::path& entry, const std::filesystem::path& file) {
  const std::string name = entry == file ? "it" : entry.string();
  struct stat status {};
  if (::lstat(entry.c_str(), &status) != 0) {
    return name + " cannot be looked at";
  }
  if (status.st_uid != 0 && status.st_uid != ::geteuid()) {
    return name + " belongs to user " + std::to_string(status.st_uid);
  }
  if (S_ISLNK(status.st_mode)) {
    return {};
  }
  if ((status.st_mode & S_IWOTH) != 0) {
    return name + " may be written by anyone";
  }
  if ((status.st_mode & S_IWGRP) != 0 && !privateGroupOf(status.st_uid, status.st_gid)) {
    return name + " may be written by group " + std::to_string(status.st_gid);
  }
  return {};
}

// The first problem from `file` up to `top` (or the root), if any.
std::string problemOnTheWay(const std::filesystem::path& file, const std::filesystem::path& top) {
  for (std::filesystem::path entry = file;; entry = entry.parent_path()) {
    if (std::string problem = problemWith(entry, file); !problem.empty()) {
      return problem;
    }
    if (entry == top || entry == entry.root_path()) {
      return {};
    }
  }
}

}  // namespace

// Both ways: the path as named, since a link on it that another account
// could change would lead elsewhere next time, and the path as resolved.
TrustedFile trustedFile(const std::filesystem::path& file, const std::filesystem::path& top) {
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(file, error);
  if (error) {
    return {};
  }
  const std::filesystem::path realTop = std::filesystem::canonical(top, error);
  const std::filesystem::path named = std::filesystem::absolute(file, error).lexically_normal();
  std::string problem = problemOnTheWay(named, std::filesystem::absolute(top, error).lexically_normal());
  if (problem.empty()) {
    problem = problemOnTheWay(real, realTop);
  }
  return problem.empty() ? TrustedFile{real, {}} : TrustedFile{{}, std::move(problem)};
}
