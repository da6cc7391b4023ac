// SPDX-License-Identifier: MIT
// The filter's system calls, on whichever system the test is built for (a Windows build runs it under
// wine): names in any script, directories, long names, sizes past 32 bits, and the input's memory.
#include "cli/Platform.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace quorin {
namespace {

namespace fs = std::filesystem;

class PlatformTest : public testing::Test {
protected:
    void SetUp() override {
        Dir = fs::temp_directory_path() / ("quorin-platform-test-" + std::to_string(std::random_device{}()));
        fs::create_directories(Dir);
    }
    // Each file made and its folders, bottom up: the C++ library cannot walk a folder whose name
    // is past Windows' 260 characters, but removes it by a name with the prefix that lifts the limit.
    void TearDown() override {
        for (const fs::path& file : Made)
            for (fs::path p = file; p != Dir; p = p.parent_path())
                fs::remove(Unlimited(p));
        fs::remove_all(Dir);
    }

    static fs::path Unlimited(const fs::path& Path) {
#ifdef _WIN32
        return L"\\\\?\\" + fs::absolute(Path).wstring();
#else
        return Path;
#endif
    }

    // The path as the filter gets it from its arguments: UTF-8.
    static std::string Utf8(const fs::path& Path) {
        const std::u8string name = Path.u8string();
        return std::string(name.begin(), name.end());
    }

    static std::string ReadWhole(int Fd) {
        std::string text;
        char buffer[7];
        for (std::ptrdiff_t got; (got = ReadSome(Fd, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(got));
        return text;
    }

    fs::path Dir;
    std::vector<fs::path> Made;
};

TEST_F(PlatformTest, OpensNamesInAnyScriptAndOfAnyLength) {
    std::string longName(120, 'd');
    const fs::path names[] = {Dir / u8"Жук日本.pas", Dir / u8"ελληνικά" / u8"ü 😀.pas",
                              Dir / longName / longName / longName / "long.pas"};
    for (const fs::path& name : names) {
        fs::create_directories(name.parent_path());
        Made.push_back(name);
        std::ofstream(Unlimited(name), std::ios::binary) << "TFoo = record\r\n\x1a\r\n";
        const int fd = OpenForReading(Utf8(name));
        ASSERT_GE(fd, 0) << Utf8(name) << ": " << std::strerror(errno);
        EXPECT_TRUE(FileFactsOf(fd).Regular);
        EXPECT_EQ(FileFactsOf(fd).Size, 18u);
        EXPECT_EQ(ReadWhole(fd), "TFoo = record\r\n\x1a\r\n") << "a Ctrl-Z is a byte like any other";
        CloseFile(fd);
    }
    errno = 0;
    EXPECT_LT(OpenForReading(Utf8(Dir / u8"Жук-missing.pas")), 0);
    EXPECT_EQ(errno, ENOENT);
}

// Opened or refused, a directory is told as one.
TEST_F(PlatformTest, TellsADirectory) {
    errno = 0;
    const int fd = OpenForReading(Utf8(Dir));
    if (fd >= 0) {
        EXPECT_TRUE(FileFactsOf(fd).Directory);
        CloseFile(fd);
    } else {
        EXPECT_EQ(errno, EISDIR);
    }
}

TEST_F(PlatformTest, GivesSizesPastFourGibibytes) {
    const fs::path name = Dir / "sparse";
    std::ofstream(name, std::ios::binary).put('x');
    // Without its data: a sparse file on the file systems that have them.
    const std::uintmax_t size = (std::uintmax_t{9} << 29) + 3;
    fs::resize_file(name, size);
    const int fd = OpenForReading(Utf8(name));
    ASSERT_GE(fd, 0);
    EXPECT_EQ(FileFactsOf(fd).Size, size);
    CloseFile(fd);
}

TEST_F(PlatformTest, GrowsBlocksWithTheirContents) {
    char* block = AllocateBlock(1 << 16);
    for (int i = 0; i < 1 << 16; ++i)
        block[i] = static_cast<char>(i * 7);
    block = GrowBlock(block, 1 << 16, 1 << 22);
    for (int i = 0; i < 1 << 16; ++i)
        ASSERT_EQ(block[i], static_cast<char>(i * 7)) << i;
    block[(1 << 22) - 1] = 'x';
    FreeBlock(block, 1 << 22);
}

} // namespace
} // namespace quorin
