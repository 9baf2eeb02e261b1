// Files on disk, with the outcomes a program of the old PC expects: the
// operating system's error codes 2 (file not found), 3 (path not found),
// 4 (no free handle), 5 (access denied), and 150 + a device fault's number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class DiskFile {
 public:
  DiskFile() = default;
  DiskFile(const DiskFile&) = delete;
  DiskFile& operator=(const DiskFile&) = delete;
  ~DiskFile();

  // Opens an existing plain file read-only; a directory, a pipe or a device
  // is access denied. Where the name itself is absent, a single file in the
  // same directory whose name matches it ignoring case is taken, as the old
  // PC's file names were not case-sensitive.
  std::uint16_t openForReading(const std::string& name);
  // Up to buffer.size() bytes; count 0 at the end of the file. The file is
  // read from the system readAheadSize bytes at a time and handed out from
  // there, so that small reads cost no system call each; a failure of the
  // system's read is reported once the bytes before it are handed out.
  std::uint16_t read(std::span<std::uint8_t> buffer, std::size_t& count);
  // The open file's length in bytes.
  std::uint16_t size(std::uint64_t& bytes) const;
  std::uint16_t close();
  bool isOpen() const { return descriptor_ >= 0; }

  static constexpr std::size_t readAheadSize = 64 * 1024;

 private:
  int descriptor_ = -1;
  std::unique_ptr<std::uint8_t[]> ahead_;  // readAheadSize bytes, made at the first small read
  std::size_t aheadPosition_ = 0;          // next byte of ahead_ to hand out
  std::size_t aheadCount_ = 0;             // bytes in ahead_
};

// The absolute path of the current directory, where files named without a
// directory are looked for; "." when even that cannot be found out.
std::string currentDirectoryPath();

// The entries of the directory of `name` (a path, or a name in the current
// directory) whose names equal its last part ignoring case, in the order of
// their names; each with the directory part of `name`.
std::vector<std::string> namesMatchingIgnoringCase(const std::string& name);

// One read of up to buffer.size() bytes from an open descriptor (a file, or
// a stream such as standard input), taken again when a signal cuts it short;
// count 0 at the end of the data. The result is a code of the list above.
std::uint16_t readFromDescriptor(int descriptor, std::span<std::uint8_t> buffer, std::size_t& count);

// The code of the list above for an errno value.
std::uint16_t diskErrorCode(int error);
