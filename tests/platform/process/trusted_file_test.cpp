// The trust check of installed files on small trees: each case lays out
// TOP/dir/file (folders 0755, file 0644, all the test user's), changes one
// thing and looks at what trustedFile(TOP/dir/file, TOP) makes of it. Cases
// that hand a file or a folder to another user or group need root and are
// skipped without it.
#include "platform/process/trusted_file.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

// The expected messages in the cases spell this number out, so they have to change together with
// it.
constexpr uid_t nobody = 65534;
constexpr gid_t nogroup = 65534;

// The folders and the file are separate members so that a case can name the one it changes by a
// pointer to member.
struct Tree {
  fs::path top, dir, file;
};

// Replacing sets exactly these bits whatever the umask left; a failure throws and ends the test.
void chmodOrThrow(const fs::path& path, fs::perms mode) { fs::permissions(path, mode, fs::perm_options::replace); }

// lchown() changes a symbolic link itself and not its target, which the case of another user's
// link depends on.
void chownOrThrow(const fs::path& path, uid_t user, gid_t group) {
  if (::lchown(path.c_str(), user, group) != 0) {
    throw std::runtime_error("cannot hand over " + path.string());
  }
}

// The test user's primary group has no member but the user: the group a
// umask of 002 lets write.
bool primaryGroupIsPrivate() {
  const passwd* user = ::getpwuid(::geteuid());
  const group* primary = user != nullptr ? ::getgrgid(user->pw_gid) : nullptr;
  // An account without a passwd or group entry counts as not private, which makes the test that
  // asks skip itself.
  if (primary == nullptr) {
    return false;
  }
  // The list ends with a null pointer. An empty list leaves the loop at once and counts as
  // private.
  for (char** member = primary->gr_mem; *member != nullptr; ++member) {
    if (std::string(*member) != user->pw_name) {
      return false;
    }
  }
  return true;
}

// One change to a fresh tree and the verdict expected for it. An empty whyNot also means that a
// path is expected back.
struct TrustCase {
  const char* what;
  std::function<void(const Tree&)> change;
  // Why not, with TOP for the top folder; "" where the file is trusted.
  std::string whyNot;
  bool needsRoot = false;
};

// Replaces the first TOP only, which is enough as no expected text holds more than one; texts
// without it pass unchanged.
std::string withTop(std::string text, const fs::path& top) {
  if (const auto at = text.find("TOP"); at != std::string::npos) {
    text.replace(at, 3, top.string());
  }
  return text;
}

TEST(TrustedFile, OnlyFilesNoOtherAccountCouldHavePutThereOrChangedAreUsed) {
  // Builds a change that sets the mode of whichever Tree member it is given, once the case's tree
  // exists.
  const auto mode = [](fs::path Tree::*which, fs::perms perms) {
    return [which, perms](const Tree& tree) { chmodOrThrow(tree.*which, perms); };
  };
  // These are the bits 0777 without the sticky bit, which the /tmp-like case adds.
  const fs::perms open = fs::perms::all;
  const TrustCase cases[] = {
      {"the user's own file in the user's own folders", [](const Tree&) {}, ""},
      {"a folder anyone may write to", mode(&Tree::dir, open), "TOP/dir may be written by anyone"},
      {"a folder anyone may write to, sticky like /tmp", mode(&Tree::dir, open | fs::perms::sticky_bit),
       "TOP/dir may be written by anyone"},
      {"the top folder anyone may write to", mode(&Tree::top, open), "TOP may be written by anyone"},
      {"the file anyone may write to", mode(&Tree::file, open), "it may be written by anyone"},
      {"a folder above the top anyone may write to is not the tree's",
       [](const Tree& tree) { chmodOrThrow(tree.top.parent_path(), open); }, ""},
      {"a link to the file, in the user's own folder",
       [](const Tree& tree) {
         // The relative target is looked up in the link's own folder, so TOP/dir/file leads to
         // TOP/dir/real, and that resolved path is the one expected back.
         fs::rename(tree.file, tree.dir / "real");
         fs::create_symlink("real", tree.file);
       },
       ""},
      {"a link in a folder anyone may write to, to the user's own file",
       [](const Tree& tree) {
         // The real file now sits in TOP/real, still 0755, so only the folder holding the link is
         // open. The refusal shows that the way to the link counts, not just the place it ends at.
         fs::rename(tree.dir, tree.top / "real");
         fs::create_directory(tree.dir);
         chmodOrThrow(tree.dir, open);
         fs::create_symlink(tree.top / "real" / "file", tree.file);
       },
       "TOP/dir may be written by anyone"},
      {"the file of another user", [](const Tree& tree) { chownOrThrow(tree.file, nobody, nogroup); },
       "it belongs to user 65534", true},
      {"a folder of another user", [](const Tree& tree) { chownOrThrow(tree.dir, nobody, nogroup); },
       "TOP/dir belongs to user 65534", true},
      {"a link of another user, to the user's own file",
       [](const Tree& tree) {
         // Only the link changes hands; its target stays the test user's, so the refusal must come
         // from the link's own owner.
         fs::rename(tree.file, tree.dir / "real");
         fs::create_symlink("real", tree.file);
         chownOrThrow(tree.file, nobody, nogroup);
       },
       "it belongs to user 65534", true},
      {"a folder another group may write to",
       [](const Tree& tree) {
         chownOrThrow(tree.dir, ::geteuid(), nogroup);
         chmodOrThrow(tree.dir, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read |
                                    fs::perms::others_exec);
       },
       "TOP/dir may be written by group 65534", true},
  };
  for (const TrustCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Moves on to the next case, since GTEST_SKIP would return and drop the remaining ones that
    // need no root.
    if (c.needsRoot && ::geteuid() != 0) {
      continue;
    }
    ScratchDirectory scratch;
    const Tree tree{scratch.path() / "top", scratch.path() / "top" / "dir", scratch.path() / "top" / "dir" / "file"};
    fs::create_directories(tree.dir);
    // The modes are set outright because a umask of 002 would leave the folders writable by the
    // group and blur what the case changes.
    chmodOrThrow(tree.top, fs::perms(0755));
    chmodOrThrow(tree.dir, fs::perms(0755));
    std::ofstream(tree.file) << "module";
    chmodOrThrow(tree.file, fs::perms(0644));
    c.change(tree);

    const TrustedFile trusted = trustedFile(tree.file, tree.top);
    EXPECT_EQ(trusted.whyNot, withTop(c.whyNot, tree.top));
    // A trusted file comes back with its links resolved, a refused one as an empty path.
    EXPECT_EQ(trusted.path, c.whyNot.empty() ? fs::canonical(tree.file) : fs::path());
  }
}

TEST(TrustedFile, AFolderItsOwnersPrivateGroupMayWriteToCountsAsTheOwners) {
  if (!primaryGroupIsPrivate()) {
    GTEST_SKIP() << "the test user's primary group has other members";
  }
  ScratchDirectory scratch;
  const fs::path file = scratch.write("module", "module");
  // 0664 and 0775 are what a umask of 002 leaves of 0666 and 0777.
  chmodOrThrow(file, fs::perms(0664));
  chmodOrThrow(scratch.path(), fs::perms(0775));
  EXPECT_EQ(trustedFile(file, scratch.path()).whyNot, "");
}

// Both fields are empty here, so an empty whyNot alone does not mean that the file can be used;
// the path has to be looked at too.
TEST(TrustedFile, AMissingFileIsMissingAndNotUntrusted) {
  ScratchDirectory scratch;
  const TrustedFile trusted = trustedFile(scratch.path() / "missing", scratch.path());
  EXPECT_EQ(trusted.path, fs::path());
  EXPECT_EQ(trusted.whyNot, "");
}

}  // namespace
