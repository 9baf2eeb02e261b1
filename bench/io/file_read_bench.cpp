// mesh3_file_read_bench: how fast mesh3 reads a long coefficient file, as a
// ratio against `cat` copying the same file to /dev/null from the page
// cache, both measured in this one run, in interleaved rounds.
//
//   mesh3_file_read_bench [ROUNDS [PROGRAM]]   (7 rounds of the built mesh3
//                                              unless told)
//
// The file: 100 MiB of blank lines (CR LF), then the sample system's twelve
// numbers. mesh3 runs in file mode without a display (keys "2", Enter,
// Enter), so the run is the read, the echo and the graphics guard's stop.
// Target: the file read at 1 GiB/s at least, which is about ten times cat.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/bench_processes.h"
#include "support/sample_system.h"
#include "support/scratch_directory.h"

namespace {

constexpr int defaultRounds = 7;
constexpr std::size_t blankMebibytes = 100;

void writeLongFile(const std::filesystem::path& path) {
  std::ofstream file(path, std::ios::binary);
  const std::string mebibyteOfLines(std::size_t{1} << 20, '\n');
  std::string lines = mebibyteOfLines;
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    lines[i] = '\r';
  }
  for (std::size_t i = 0; i < blankMebibytes; ++i) {
    file << lines;
  }
  file << sampleCoefficientFile;
}

}  // namespace

int main(int argc, char** argv) {
  const auto arguments = bench::roundsAndProgram(argc, argv, defaultRounds, MESH3_PROGRAM);
  if (!arguments) {
    return 64;
  }
  const int rounds = arguments->rounds;
  const std::string& program = arguments->program;
  ScratchDirectory directory;
  writeLongFile(directory.path() / "Coef.txt");
  const std::string keys = (directory.path() / "keys").string();
  std::ofstream(keys) << "2\n\n\n";

  std::vector<double> copies, reads;
  for (int round = -1; round < rounds; ++round) {  // the first brings the file into the page cache
    const double copy = bench::wholeRun({"/bin/cat", "Coef.txt"}, directory.path(), {keys});
    const double read = bench::wholeRun({program}, directory.path(), {keys});
    if (round >= 0) {
      copies.push_back(copy);
      reads.push_back(read);
    }
  }
  const double cat = bench::median(copies);
  const double mesh3 = bench::median(reads);
  const double mebibytes = static_cast<double>(blankMebibytes);
  std::printf("%s reading %zu MiB of blank lines before the numbers, over %d rounds (medians)\n", program.c_str(),
              blankMebibytes, rounds);
  std::printf("  %-36s %9.1f ms  %7.0f MiB/s\n", "cat > /dev/null", cat, mebibytes / cat * 1000);
  std::printf("  %-36s %9.1f ms  %7.0f MiB/s  %6.2fx cat  (target 1024 MiB/s, about 10x cat)\n",
              "mesh3 file mode, whole run", mesh3, mebibytes / mesh3 * 1000, mesh3 / cat);
  return 0;
}
