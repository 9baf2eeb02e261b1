// Whether a file the program takes from its installed tree may be used. The
// window module is code that runs as the user the moment it is loaded, and
// the driver file is data the user's run relies on, so neither may be one
// that another account could have put there or changed: the file and every
// directory from it up to the top of the tree must belong to root or to the
// user running the program and be writable by no one else, as sudo and ssh
// ask of the files they read. A directory that its owner's own private
// group may write to (the group of that user alone, as a umask of 002
// leaves it) counts as the owner's.
//
// Symbolic links on the way count as entries of their own (their owner
// must be one of the two), and the path they resolve to is checked as well:
// the real path is what is handed back to be opened, so that the file opened
// is the file checked.
//
//   const TrustedFile module = trustedFile(prefix / "lib/mesh3/mesh3-window.so", prefix);
//   if (!module.path.empty()) dlopen(module.path.c_str(), ...);
#pragma once

#include <filesystem>
#include <string>

struct TrustedFile {
  // The file's real path, where it exists and may be used; else empty.
  std::filesystem::path path;
  // Where it exists but may not be used: which part of its path fails, and
  // how ("/tmp/lib belongs to user 65534", "it may be written by anyone");
  // else empty.
  std::string whyNot;
};

// `top` is the highest directory checked (the installed tree's prefix);
// where the file's real path is not inside it, every directory up to the
// root is checked.
TrustedFile trustedFile(const std::filesystem::path& file, const std::filesystem::path& top);
