// Output files are replaced whole or not at all, and a path that cannot take a file is told apart
// before anything is written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Files.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line endings as they were written. A file that cannot be opened reads as empty
// text, not as an error.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    // Tests within one process share the name, so TearDown has to remove the folder, or leftovers
    // would upset the entry count in the first test.
    dir = fs::temp_directory_path() / ("doorsnake-files-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(FilesTest, AWriteReplacesTheFileWholeAndLeavesNoTemporaryBehind) {
  const std::string path = (dir / "out.json").string();
  ASSERT_TRUE(plat::WriteFileAtomically(path, "first"));
  ASSERT_TRUE(plat::WriteFileAtomically(path, "second, longer"));
  EXPECT_EQ(Read(path), "second, longer");
  // A temporary file left behind by either write would make the count 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1) << "only the file itself";
}

TEST_F(FilesTest, ARefusedWriteKeepsTheOldFileAndSaysWhy) {
  const std::string path = (dir / "kept.txt").string();
  ASSERT_TRUE(plat::WriteFileAtomically(path, "old"));
  // The temporary name is taken by a folder: the new text cannot be written anywhere.
  fs::create_directories(plat::TemporaryPathFor(path));
  std::string why;
  EXPECT_FALSE(plat::WriteFileAtomically(path, "new", &why));
  EXPECT_NE(why.find(path), std::string::npos) << why;
  EXPECT_EQ(Read(path), "old");
}

TEST_F(FilesTest, CanWriteTellsFoldersAndMissingFoldersFromFiles) {
  struct Case {
    fs::path path;
    bool writable;
    const char* reason;
  } cases[] = {
      {dir / "new.txt", true, ""},
      {dir / "missing" / "new.txt", false, "No such file or directory"},
      {dir, false, "is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    std::string why;
    EXPECT_EQ(plat::CanWriteFile(c.path.string(), &why), c.writable);
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    // The last case is a folder that exists already, so folders are left out of this check. For
    // new.txt, a check that worked by opening the file for writing would leave it behind and fail
    // here.
    EXPECT_FALSE(fs::exists(c.path) && !fs::is_directory(c.path)) << "checking creates nothing";
  }
}

}  // namespace
