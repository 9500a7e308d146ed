#pragma once

// A file with given bytes in the test's temporary folder, removed when the test ends. Its
// name starts with the process number: tests run in parallel processes never share a file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace KestravaTest {

class TTemporaryFile {
public:
    TTemporaryFile(const std::string& name, const std::string& bytes)
        : m_path(testing::TempDir() + std::to_string(getpid()) + "-" + name) {
        std::ofstream(m_path, std::ios::binary) << bytes;
    }
    ~TTemporaryFile() { std::remove(m_path.c_str()); }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace KestravaTest
